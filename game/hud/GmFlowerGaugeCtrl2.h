#pragma once
// The flower gauge: one bar of up to four coloured segments, segment k for the stage's flower
// record k. The live form (on "FlowerGauge2") animates the segments to the picked shares and
// lights the perfect-mix effect behind the bar when every kind is within 3 % of its recipe
// share; the recipe form (on "FlowerGauge_Model") shows the recipe shares with a flower icon
// over each segment.
//
// The segments are a chain: segment 0 is the first child of "GaugeRoot" and each further one
// the first child of the one before, each anchored where its parent ends, so that the chain
// forms one stacked bar and only the widths change.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class SceneObject;
class UiRect;
}  // namespace eng

namespace Game {

class GmFlowerGaugeCtrl2 : public eng::BehaviourOf<GmFlowerGaugeCtrl2> {
public:
    static constexpr float GaugeWidth = 426;
    static constexpr float MoveTime = 0.2f;

    std::string_view typeName() const override { return "GmFlowerGaugeCtrl2"; }

    void SetInfo(const std::vector<FlowerData>& list, bool isModel);
    void ProcGauge(int totalNum, const std::array<int, 4>& getNum);
    void ProcReset();
    void ProcEnd();
    eng::Vec3 GetIconPos(int setNo) const;

    // How closely the picked counts follow the recipe: 1 when every kind is within 3 %.
    static float PerfectScore(const std::vector<FlowerData>& list, int totalNum, const std::array<int, 4>& getNum);

    float GetSegmentWidth(int k) const;
    eng::SceneObject* GetPerfectEffect() const { return m_BGEffect_Perfect.get(); }
    const std::vector<eng::Ref<eng::SceneObject>>& GetAddIconList() const { return m_AddIconList; }
    bool IsGaugeMoving() const { return m_MoveRoutine.isRunning(); }

    eng::Routine ProGaugeMove(int totalNum, std::array<int, 4> getNum);

    std::array<eng::Ref<eng::UiRect>, 4> m_GaugeSegments;
    std::array<eng::Vec2, 4> m_GaugeRects{};  // each segment's size; only the width changes
    eng::RoutineHandle m_MoveRoutine;
    std::vector<eng::Ref<eng::SceneObject>> m_FlowerIconPosList;
    eng::Ref<eng::SceneObject> m_BGEffect_Perfect;
    std::vector<FlowerData> m_FlowerDataList;
    std::vector<eng::Ref<eng::SceneObject>> m_AddIconList;

private:
    void setWidth(int k, float width);
};

}  // namespace Game
