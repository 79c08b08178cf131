#pragma once
// The in-game HUD operator. Only the operations the game flow and the start effect call;
// the HUD itself is filled in by a later change.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace eng {
class Image;
}

namespace Game {

class GmCanvasOpe : public eng::BehaviourOf<GmCanvasOpe> {
public:
    std::string_view typeName() const override { return "GmCanvasOpe"; }

    void CanvasResorceLoad() {}
    void ProcGameStart() {}
    void GmClearUIUpdate() {}
    void SetGameOverUIUpdate(bool isBalckBack) { (void)isBalckBack; }
    void SetClearAndGameOverUI(bool isClear, bool isGameOver) {
        (void)isClear;
        (void)isGameOver;
    }
    void AllResetUI() {}

    // Start effect.
    void SetFlowerGaugeModelActive(bool active) { (void)active; }
    void StEff_SetStBouquetBG(bool isBG) { (void)isBG; }
    // The image behind the start bouquet; none yet.
    eng::Image* StEff_GetStBouquetBG() const { return nullptr; }
    // World position of the flower gauge model.
    eng::Vec3 GetFlowerGaugeModelPos() const { return eng::Vec3(0, 0, 0); }
};

}  // namespace Game
