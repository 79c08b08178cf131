/*
 * Binds each component class to the text name under which scenes and templates ask for it, in one
 * function that fills the registry it is given. GameParticleController is not in the list:
 * GameParticleGenerator attaches it from code.
 */
#include "game/hud/HudRegistration.h"

#include "common/CmnButtonPressedController.h"
#include "common/CmnFades.h"
#include "common/CmnMotion.h"
#include "common/CmnTimers.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/hud/CmnTextTargetValueCountUD.h"
#include "game/hud/CmnThrowMove.h"
#include "game/hud/GmFlowerGaugeCtrl3.h"
#include "game/hud/GradationController.h"
#include "game/hud/LuTextVertexController.h"
#include "game/hud/UVScroll.h"
#include "game/player/GmBouquetCtrl.h"
#include "game/player/GameRainbowCtrl.h"

namespace Game {

// Each string repeats its class name letter for letter, and for GradationController,
// LuTextVertexController and UVScroll also what typeName() returns. Renaming a class therefore
// means deciding what happens to the data that uses the old name. Spellings such as
// "CmnTimertoActive" and "CmnBillborad" are part of those names, so data has to use them exactly
// as written here.
void AddHudComponents(eng::ComponentRegistry& registry) {
    registry.add<GmFlowerGaugeCtrl3>("GmFlowerGaugeCtrl3");
    registry.add<GradationController>("GradationController");
    registry.add<LuTextVertexController>("LuTextVertexController");
    registry.add<UVScroll>("UVScroll");
    registry.add<GmBouquetCtrl>("GmBouquetCtrl");
    registry.add<GameRainbowCtrl>("GameRainbowCtrl");
    registry.add<GameRainbowRectCtrl>("GameRainbowRectCtrl");
    registry.add<CmnCoinAddAnim>("CmnCoinAddAnim");
    registry.add<CmnTextTargetValueCountUD>("CmnTextTargetValueCountUD");
    registry.add<CmnThrowMove>("CmnThrowMove");
    registry.add<CmnButtonPressedController>("CmnButtonPressedController");
    registry.add<CmnDestroyTimer>("CmnDestroyTimer");
    registry.add<CmnTimertoActive>("CmnTimertoActive");
    registry.add<CmnOneImageFadeInOut>("CmnOneImageFadeInOut");
    registry.add<CmnTextFadeInOut>("CmnTextFadeInOut");
    registry.add<CmnTextFadeInOutTextAndShadow>("CmnTextFadeInOutTextAndShadow");
    registry.add<CmnScaleAdd>("CmnScaleAdd");
    registry.add<CmnSetCosCarve>("CmnSetCosCarve");
    registry.add<CmnTestEndlessRot>("CmnTestEndlessRot");
    registry.add<CmnBillborad>("CmnBillborad");
    registry.add<CmnTestTransformFreeze>("CmnTestTransformFreeze");
}

}  // namespace Game
