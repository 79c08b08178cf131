#pragma once
// A third form of the flower gauge: the segments are the filled images "Id1".."Id4" under
// "GaugeRoot", drawn by cumulative fill amounts instead of widths. No HUD object uses it.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class Image;
}

namespace Game {

class GmFlowerGaugeCtrl3 : public eng::BehaviourOf<GmFlowerGaugeCtrl3> {
public:
    static constexpr float MoveTime = 0.2f;

    std::string_view typeName() const override { return "GmFlowerGaugeCtrl3"; }

    void SetInfo(const std::vector<FlowerData>& list, bool isModel);
    void ProcGauge(int totalNum, const std::array<int, 4>& getNum);
    void ProcReset();
    void ProcEnd();
    eng::Vec3 GetIconPos(int setNo) const;
    float GetFill(int k) const;

    eng::Routine ProGaugeMove(int totalNum, std::array<int, 4> getNum);

    std::vector<eng::Ref<eng::Image>> m_FlowerGaugeList;
    eng::RoutineHandle m_MoveRoutine;
};

}  // namespace Game
