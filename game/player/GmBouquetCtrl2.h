#pragma once
// The bouquet the runner carries (the runner's child "Bouquet_001"). It shows what has been
// picked so far: one head per flower up to 27, the heads coloured in the held proportions,
// the wrapping banded in the same proportions and widening up to 20 flowers, and the whole
// bouquet sized by the bouquet size rank. The runner tells it the counts and the rank; it
// decides nothing about the game.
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

class GmBouquetCtrl2 : public eng::BehaviourOf<GmBouquetCtrl2> {
public:
    static constexpr float FlowerUpdateTime = 0.25f;
    static constexpr float BouquetSizeTime = 0.25f;
    static constexpr int WidenUpToNum = 20;    // the wrapping stops widening here
    static constexpr float FlowerDrop = 0.125f;  // "Flower" sits this much lower when empty
    static constexpr float RankBaseScale = 1.334f;
    static constexpr float RankAddScale = 0.2f;

    std::string_view typeName() const override { return "GmBouquetCtrl2"; }
    void onStart() override;

    // Builds the 27 slots and the band colours from the stage's flower list.
    void SetInfo(const std::vector<FlowerData>& list);
    // Index of the kind in the stage's flower list, or -1.
    int IsExistFlowerId(int id) const;
    // Shows totalNum flowers coloured by the per-kind counts getNum (indexed like the
    // stage's flower list). Nothing while the bouquet is inactive.
    void SetProcFlowerUpdate(int totalNum, const std::array<int, 4>& getNum);
    // Starts ProcBouquetSize(no) on this behaviour.
    void SetProcBouquetSize(int no);
    // Recomputes the band limits from the wrapping's edges (nothing once frozen).
    void UpdateBouquet();
    // Freezes and hides the colour bands.
    void SetProcGoal();
    void SetStart() {}
    void SetProcEnd() {}

    // --- frame routines ---
    // 0.25 s: the wrapping's width and the flowers' height for num flowers.
    eng::Routine ProcFlowerUpdate(int num);
    // 0.25 s: the bouquet's overall size for rank no (1.334 + 0.2 no).
    eng::Routine ProcBouquetSize(int no);

    eng::Vec3 scaaaaa{0.6f, 1.0f, 0.6f};   // wrapping scale with no flowers
    eng::Vec3 scaaaaa2{0.4f, 0.0f, 0.4f};  // added at 20 flowers
    std::vector<int> m_FlowerIdList;
    bool m_IsUpdate = false;
    eng::Ref<eng::SceneObject> m_Bouquet;
    eng::Ref<eng::SceneObject> m_BouquetLeft;
    eng::Ref<eng::SceneObject> m_BouquetRight;
    std::shared_ptr<eng::Material> m_BouquetMat;
    std::array<float, 4> m_BouquetRatioList{};
    eng::Quat m_StRot{1, 0, 0, 0};
    eng::Vec3 m_StScale{0, 0, 0};
    std::vector<eng::Ref<eng::SceneObject>> m_FlowerList;
    std::vector<eng::Ref<eng::MeshRenderer>> m_FlowerRatioList;
    eng::RoutineHandle m_ProcRoutine;
    eng::Ref<eng::SceneObject> m_flowerPT;
};

}  // namespace Game
