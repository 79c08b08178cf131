/*
 * Connects the game's component classes and data loaders to the engine. Component types go into
 * one registry shared by the whole process, so they are added once, however many worlds are set
 * up. Data loaders belong to a single world's resources, so they are added for each world passed
 * in. SetupWorld does both and has to run before that world loads a scene; code that only reads
 * templates can call RegisterGameComponents by itself, with no world at all.
 */
#include "game/GameRegistration.h"

#include "app/AppRegistration.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraAspectController.h"
#include "game/camera/GameCameraController.h"
#include "game/camera/GameCameraIsRenderer.h"
#include "game/camera/GameCameraMoveCtrl.h"
#include "game/camera/LusCameraIsRenderer.h"
#include "game/camera/LusCameraRendererMeshChange.h"
#include "game/data/DataLoaders.h"
#include "game/flow/MainGameTest.h"
#include "game/hud/HudRegistration.h"
#include "game/player/GameParticleController.h"
#include "game/player/GamePlayerCtrl.h"
#include "game/player/GamePlayerTriggerCtrl.h"
#include "game/player/GmBlobShadow.h"
#include "game/player/GmGetHand.h"
#include "game/player/GmGetHeadCtrl.h"
#include "game/player/GmGirlCtrl.h"
#include "game/player/GmPlayerHitTriggerCtrl.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/player/ParticleSpeedChanger.h"
#include "game/stage/BlockChildCtrl.h"
#include "game/stage/BlockCtrl.h"
#include "game/stage/GameGimmick1Ctrl.h"
#include "game/stage/GameGimmick2Ctrl.h"
#include "game/stage/GameGimmick2Ctrl_scisser.h"
#include "game/stage/GameGimmick3Ctrl.h"
#include "game/stage/GmSinkWhenPassed.h"
#include "game/stage/GameGimmick4Ctrl.h"
#include "game/stage/GmCurveCtrl.h"
#include "game/stage/GmFlowerCtrl.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "game/flow/TitleOperator.h"
#include "menu/MenuTitleOverRay.h"

namespace Game {

namespace {

// One line per component type that a template or scene file names.
void addGameComponents(eng::ComponentRegistry& registry) {
    // The app layer adds its own types through this call, as the HUD does through the last one, so
    // a type from either group is added there and not in the list between.
    Qos::RegisterAppComponents(registry);
    // The string is the name that template and scene files use, while the template argument is the
    // C++ class. Renaming a class can leave the string alone; changing the string means changing
    // the files that name it.
    registry.add<MainGameTest>("MainGameTest");
    registry.add<MenuTitleOverRay>("MenuTitleOverRay");
    registry.add<TitleOperator>("TitleOperator");
    registry.add<GameCameraController>("GameCameraController");
    registry.add<GameCameraMoveCtrl>("GameCameraMoveCtrl");
    registry.add<GameCameraAspectController>("GameCameraAspectController");
    registry.add<GameCameraIsRenderer>("GameCameraIsRenderer");
    registry.add<LusCameraIsRenderer>("LusCameraIsRenderer");
    registry.add<LusCameraRendererMeshChange>("LusCameraRendererMeshChange");
    registry.add<GameParticleController>("GameParticleController");
    registry.add<ParticleSpeedChanger>("ParticleSpeedChanger");
    registry.add<GamePlayerCtrl>("GamePlayerCtrl");
    registry.add<GamePlayerTriggerCtrl>("GamePlayerTriggerCtrl");
    registry.add<GmPlayerHitTriggerCtrl>("GmPlayerHitTriggerCtrl");
    registry.add<GmBlobShadow>("GmBlobShadow");
    registry.add<GmGetHand>("GmGetHand");
    registry.add<GmGetHeadCtrl>("GmGetHeadCtrl");
    registry.add<GmGirlCtrl>("GmGirlCtrl");
    registry.add<GmBouquetCtrl2>("GmBouquetCtrl2");
    registry.add<GmBouquetModelCtrl>("GmBouquetModelCtrl");
    registry.add<BlockChildCtrl>("BlockChildCtrl");
    registry.add<BlockCtrl>("BlockCtrl");
    registry.add<GameGimmick1Ctrl>("GameGimmick1Ctrl");
    registry.add<GameGimmick2Ctrl>("GameGimmick2Ctrl");
    registry.add<GameGimmick2Ctrl_scisser>("GameGimmick2Ctrl_scisser");
    registry.add<GameGimmick3Ctrl>("GameGimmick3Ctrl");
    registry.add<GmSinkWhenPassed>("GmSinkWhenPassed");
    registry.add<GameGimmick4Ctrl>("GameGimmick4Ctrl");
    registry.add<GmCurveCtrl>("GmCurveCtrl");
    registry.add<GmFlowerCtrl>("GmFlowerCtrl");
    registry.add<GmJumpSetCtrl>("GmJumpSetCtrl");
    registry.add<GmPresentGateCtrl>("GmPresentGateCtrl");
    AddHudComponents(registry);
}

}  // namespace

void RegisterGameComponents() {
    // Shared by the whole process, to match the global registry it guards. It is a plain bool with
    // no lock, so first calls must not overlap on two threads.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call would return at once. It also means that a
    // registration cut short by an exception is not tried again.
    registered = true;
    addGameComponents(eng::ComponentRegistry::global());
}

void SetupWorld(eng::World& world) {
    RegisterGameComponents();
    // No once-only guard here: a second world has its own resources and needs the loaders too,
    // although the component types are already registered by then.
    registerDataLoaders(world.resources());
}

}  // namespace Game
