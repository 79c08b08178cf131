/*
 * Looks up the gauge colour of a flower group, and moves an effect's whole object tree to the
 * layer that the HUD canvas reports.
 */
#include "game/hud/GaugeColors.h"

#include "game/data/FlowerColors.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/GmCanvasOpe.h"

namespace Game {

eng::Color GaugeFlowerColor(FlowerColor color) {
    const auto k = std::size_t(color);
    // The unsigned cast makes a negative value a huge index, so one test catches both ends.
    if (k >= FlowerColorTable.size()) return eng::Color::white();
    if (GmOperator* op = MainGameTestStaticInfo::GetOperator()) return op->FlowerColors[k];
    return FlowerColorTable[k];
}

void MoveToHudLayer(eng::SceneObject* effect) {
    GmCanvasOpe* hud = MainGameTestStaticInfo::GetCanvasOpe();
    if (!effect || !hud) return;
    const int layer = hud->GetHudLayer();
    effect->forEachInTree([layer](eng::SceneObject& o) { o.setLayer(layer); });
}

}  // namespace Game
