#pragma once
// The start bouquet: a copy of the bouquet template that the stage builder sets before the
// background camera to show the mix of flowers the stage asks for, and that the start
// effect flies into the flower gauge. It shares the slots, the colouring order and the
// colour bands of the carried bouquet (BouquetLayout) and differs in a few points: it shows
// the stage's target mix (26, 27 or 28 flowers for 2, 3 or other numbers of kinds), colours
// 29 heads (the 23rd slot twice and a 28th slot kept far out of sight), sizes the whole
// wrapping by the mix and measures the wrapping's width once.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace eng

namespace Game {

class GmBouquetModelCtrl : public eng::BehaviourOf<GmBouquetModelCtrl> {
public:
    static constexpr float FarSlotLift = 10000.f;
    static constexpr float FlowerUpdateTime = 1.f;

    std::string_view typeName() const override { return "GmBouquetModelCtrl"; }
    void onStart() override;
    void onUpdate() override;
    // The far slot is this bouquet's; it goes with it.
    void onDestroy() override;

    // Builds the slots and colours and shows the stage's target mix.
    void SetInfo(const std::vector<FlowerData>& list);
    // Recomputes the band limits (nothing while m_IsUpdate is false).
    void UpdateBouquet();
    int IsExistFlowerId(int id) const;
    // Shows totalNum flowers by the counts getNum; slot i shows while i <= totalNum.
    void SetProcFlowerUpdate(int totalNum, const std::array<int, 4>& getNum);
    void SetUpdate(bool isA) { m_IsUpdate = isA; }
    // Starts ProcFollowEnable(targetTime); t is not used.
    void SetProcFollowEnable(float t, float targetTime);
    void SetStart() {}
    void SetProcEnd() {}

    // The target counts of the mix for `list`: the shares of `maxNum` flowers rounded half to
    // even; with four kinds the last one takes any shortfall.
    static std::array<int, 4> TargetCounts(const std::vector<FlowerData>& list, float maxNum);
    // 26 with two kinds, 27 with three, 28 otherwise.
    static float MaxNumFor(std::size_t kinds);

    // --- frame routines ---
    // Sizes the wrapping for num flowers at once (0.5 + 0.5 num / m_TestMaxNum), then the bands.
    eng::Routine ProcFlowerUpdate(int num);
    // Turns the world rotation back to m_StRot over targetTime seconds.
    eng::Routine ProcFollowEnable(float targetTime);

    std::vector<int> m_FlowerIdList;
    bool m_IsUpdate = false;
    eng::Ref<eng::SceneObject> m_Bouquet;
    eng::Ref<eng::SceneObject> m_BouquetLeft;
    std::shared_ptr<eng::Material> m_BouquetMat;
    float m_BouquetXdist = 0;
    std::array<float, 4> m_BouquetRatioList{};
    eng::Quat m_StRot{1, 0, 0, 0};
    eng::Vec3 m_StScale{0, 0, 0};
    std::vector<eng::Ref<eng::SceneObject>> m_FlowerList;
    std::vector<eng::Ref<eng::MeshRenderer>> m_FlowerRatioList;
    bool m_IsPosFollow = false;
    eng::Ref<eng::SceneObject> m_HandPos;
    eng::RoutineHandle m_ProcRoutine;
    float m_TestMaxNum = 0;
};

}  // namespace Game
