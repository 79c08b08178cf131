#pragma once
// The in-game HUD operator. Only the operations the game flow and the start effect call;
// the HUD itself is filled in by a later change.
#include <array>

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

    // Pickups, hits and gates.
    void AngerAnimSetUp(int setNo, int flowerId) {
        (void)setNo;
        (void)flowerId;
    }
    void SetFlowerGauge(int totalNum, const std::array<int, 4>& flowerNum) {
        (void)totalNum;
        (void)flowerNum;
    }
    void SetBouquetImage(int no) { (void)no; }
    void SetPresentIcon(int num, int id, bool isPlus) {
        (void)num;
        (void)id;
        (void)isPlus;
    }
    // World position behind the bouquet image, where the rank effects appear.
    eng::Vec3 GetBGCanvasPos() const { return eng::Vec3(0, 0, 0); }

    // Goal and proposal.
    void SetProcGoalIn() {}
    void SetHeartPersentText(int targetNum, float procTime, float ratio, bool isLast) {
        (void)targetNum;
        (void)procTime;
        (void)ratio;
        (void)isLast;
    }
    void SetMovePresentIcon(int num) { (void)num; }
};

}  // namespace Game
