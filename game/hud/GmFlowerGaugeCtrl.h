#pragma once
// The first form of the flower gauge (on "FlowerGauge"): a 720-wide bar with a marked flower
// icon per recipe share. The HUD keeps it hidden; its child "GaugeEffect" is the template of
// the flying flower icons.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class UiRect;
}

namespace Game {

class GmFlowerGaugeCtrl : public eng::BehaviourOf<GmFlowerGaugeCtrl> {
public:
    static constexpr float GaugeWidth = 720;
    static constexpr float MoveTime = 0.25f;

    std::string_view typeName() const override { return "GmFlowerGaugeCtrl"; }

    void SetInfo(const std::vector<FlowerData>& list);
    void ProcGauge(int totalNum, const std::array<int, 4>& getNum);
    void ProcReset();
    eng::Vec3 GetIconPos(int setNo) const;
    float GetSegmentWidth(int k) const { return k >= 0 && k < 4 ? m_GaugeRects[std::size_t(k)].x : 0; }

    eng::Routine ProGaugeMove(int totalNum, std::array<int, 4> getNum);

    std::array<eng::Ref<eng::UiRect>, 4> m_GaugeSegments;
    std::array<eng::Vec2, 4> m_GaugeRects{};
    eng::RoutineHandle m_MoveRoutine;
    std::vector<eng::Vec3> m_FlowerIconPosList;

private:
    void setWidth(int k, float width);
};

}  // namespace Game
