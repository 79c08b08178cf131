/*
 * Builds the slots, head list and wrapping references of a bouquet, then shows one mix of flowers
 * on them. SetInfo has to run first, because it fills the lists, the material, the edge distance
 * and m_TestMaxNum that the other methods read. It ends in SetProcFlowerUpdate, which shows slots,
 * colours heads, stores the shares in m_BouquetRatioList and starts ProcFlowerUpdate. That routine
 * scales the wrapping and sets the band limits from the stored shares; UpdateBouquet repeats the
 * limit step on request. Following the hand and turning back to the starting rotation run apart
 * from all this.
 */
#include "game/player/GmBouquetModelCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/BouquetLayout.h"

namespace Game {

namespace layout = BouquetLayout;

// The rotation kept here is the end pose that ProcFollowEnable turns to.
void GmBouquetModelCtrl::onStart() { m_StRot = object().localRotation(); }

// Copies the position only, so a turn run by ProcFollowEnable is not disturbed.
void GmBouquetModelCtrl::onUpdate() {
    if (m_IsPosFollow && m_HandPos) object().setPosition(m_HandPos->position());
}

void GmBouquetModelCtrl::onDestroy() {
    // The far slot stands outside the bouquet's tree, so nothing else would take it away.
    if (m_FlowerList.size() > std::size_t(layout::SlotCount) && world()) {
        // SetInfo appends the far slot last, so in a list longer than SlotCount it is back(). One
        // that is gone, already queued for destruction or now below this object is left alone.
        eng::SceneObject* far = m_FlowerList.back().get();
        if (far && !far->isDestroyQueued() && !far->isChildOf(&object())) world()->destroy(far);
    }
}

float GmBouquetModelCtrl::MaxNumFor(std::size_t kinds) { return kinds == 2 ? 26.f : kinds == 3 ? 27.f : 28.f; }

std::array<int, 4> GmBouquetModelCtrl::TargetCounts(const std::vector<FlowerData>& list, float maxNum) {
    std::array<int, 4> g{};
    for (std::size_t k = 0; k < g.size() && k < list.size(); ++k) {
        // Shares are tenths; dividing by ten keeps an exact half exact (6.5 rounds to 6).
        const double share = double(list[k].m_FlowerRatio) * double(maxNum) / 10.0;
        // Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        g[k] = int(std::nearbyint(share));  // the default rounding mode: halves to even
    }
    // Shares 3, 3, 3, 1 of 28 come to 8.4, 8.4, 8.4 and 2.8, rounded 8, 8, 8 and 3. That is 27, so
    // the last becomes 28 - 24 = 4. A sum above maxNum stays as it is.
    if (list.size() == 4) {
        const int sum = g[0] + g[1] + g[2] + g[3];
        if (maxNum > float(sum)) g[3] = int(maxNum) - g[0] - g[1] - g[2];
    }
    return g;
}

void GmBouquetModelCtrl::SetInfo(const std::vector<FlowerData>& list) {
    eng::SceneObject& root = object();
    m_FlowerIdList = layout::KindIds(list);

    eng::SceneObject* flowerRoot = root.find("Flower");
    m_FlowerList.clear();
    m_FlowerRatioList.clear();
    if (!flowerRoot) {
        eng::log::warning("GmBouquetModelCtrl: \"" + root.name() +
                          "\" has no child \"Flower\"; the start bouquet shows no flower heads");
    } else if (world() && layout::MakeSlotCopies(*world(), *flowerRoot, "GmBouquetModelCtrl")) {
        // Slots enter the list in child order and hidden; SetProcFlowerUpdate decides by list
        // index which of them show.
        for (const auto& slot : flowerRoot->children()) {
            slot->setActive(false);
            m_FlowerList.emplace_back(slot.get());
        }
        // The 28th slot: a copy of the 27th kept far out of sight, outside the bouquet.
        const eng::SceneObject& last = *flowerRoot->children().back();
        auto far = std::make_unique<eng::SceneObject>(last);
        far->setActive(false);
        // The copy is adopted without a parent, so its local pose is its world pose and has to be
        // built from the last slot's world position and rotation.
        far->setLocalPosition(last.position() + eng::Vec3(0, FarSlotLift, 0));
        far->setLocalRotation(last.rotation());
        m_FlowerList.emplace_back(world()->adopt(std::move(far), nullptr, root.scene()));

        bool headless = false;
        // Slot numbers count from 1, list indices from 0. A missing head is still added as null,
        // so the heads after it keep their place in the colouring order.
        auto addHead = [&](int slotNo) {
            const eng::SceneObject* slot = m_FlowerList[std::size_t(slotNo - 1)].get();
            eng::MeshRenderer* head = slot ? layout::HeadRenderer(*slot) : nullptr;
            headless = headless || !head;
            m_FlowerRatioList.emplace_back(head);
        };
        for (int no : layout::ColouringOrder) addHead(no);
        addHead(layout::ColouringOrder.back());  // the 23rd slot's head counts twice
        addHead(layout::SlotCount + 1);
        if (headless)
            eng::log::warning("GmBouquetModelCtrl: the flower slot of \"" + root.name() +
                              "/Flower\" has no head renderer on its first child; those heads keep their colour");
    }

    const layout::Wrapping wrap = layout::FindWrapping(root, "GmBouquetModelCtrl");
    m_Bouquet = wrap.object;
    m_BouquetMat = wrap.material;
    if (m_BouquetMat) layout::SetBandColours(*m_BouquetMat, list);
    if (m_Bouquet) {
        m_BouquetLeft = m_Bouquet->find("Left");
        const eng::SceneObject* right = m_Bouquet->find("Right");
        // Measured before the wrapping is set to 0.5 below. Later code takes this distance times
        // the local x scale as the current width, which counts on the wrapping standing at scale 1
        // here.
        if (m_BouquetLeft && right) m_BouquetXdist = std::abs(right->position().x - m_BouquetLeft->position().x);
        else
            eng::log::warning("GmBouquetModelCtrl: \"" + root.name() +
                              "/bouquet\" lacks \"Left\" or \"Right\"; the colour bands are not updated");
        m_Bouquet->setLocalScale(eng::Vec3(0.5f));
    }
    m_BouquetRatioList = {0, 0, 0, 0};
    m_TestMaxNum = MaxNumFor(list.size());
    // If the bouquet is inactive in the hierarchy this call returns at once, leaving the slots
    // hidden and the shares at the zeros set above.
    SetProcFlowerUpdate(int(m_TestMaxNum), TargetCounts(list, m_TestMaxNum));
    m_IsUpdate = true;
}

int GmBouquetModelCtrl::IsExistFlowerId(int id) const { return layout::IndexOfKind(m_FlowerIdList, id); }

void GmBouquetModelCtrl::SetProcFlowerUpdate(int totalNum, const std::array<int, 4>& getNum) {
    if (!object().activeInHierarchy()) return;
    // The test includes totalNum itself: 26 shows indices 0 to 26, which is 27 slots, and leaves
    // the far slot at index 27 hidden.
    for (std::size_t i = 0; i < m_FlowerList.size(); ++i)
        if (m_FlowerList[i]) m_FlowerList[i]->setActive(int(i) <= totalNum);
    m_BouquetRatioList = layout::Shares(totalNum, getNum);
    layout::FillHeads(m_FlowerRatioList, m_BouquetRatioList, m_FlowerIdList);
    // A routine still running would go on scaling the same wrapping towards its old target.
    if (m_ProcRoutine.isRunning()) stopRoutine(m_ProcRoutine);
    m_ProcRoutine = startRoutine(ProcFlowerUpdate(totalNum));
}

eng::Routine GmBouquetModelCtrl::ProcFlowerUpdate(int num) {
    // Keeps the division below valid while m_TestMaxNum is still 0.
    const float maxNum = std::max(m_TestMaxNum, 1.f);
    const float v = std::clamp(float(num), 0.f, maxNum) / maxNum;
    const eng::Vec3 from = m_Bouquet ? m_Bouquet->localScale() : eng::Vec3(1);
    // With 13 of 26 flowers v is 0.5 and the scale 0.75; no flowers give 0.5 and the full mix
    // gives 1.
    const eng::Vec3 to(0.5f + 0.5f * v);
    // The timer starts at its end, so the first step already sets the target.
    float t = FlowerUpdateTime;
    for (;;) {
        t = layout::AdvanceTime(t, deltaTime(), FlowerUpdateTime);
        if (m_Bouquet) m_Bouquet->setLocalScale(glm::mix(from, to, t / FlowerUpdateTime));
        if (t >= FlowerUpdateTime) break;
        co_await eng::nextFrame();
    }
    // The bands follow at once, before the start effect first asks for them.
    if (m_BouquetMat && m_BouquetLeft && m_Bouquet) {
        const float w = m_BouquetXdist * m_Bouquet->localScale().x;
        layout::SetBandLimits(*m_BouquetMat, layout::BandLimits(m_BouquetLeft->position().x, w, m_BouquetRatioList));
    }
    m_ProcRoutine = {};
}

// The limits start from the left edge's world x, so they go out of date when the bouquet moves or
// changes size. Call this again after either.
void GmBouquetModelCtrl::UpdateBouquet() {
    if (!m_IsUpdate || !m_BouquetMat || !m_BouquetLeft || !m_Bouquet) return;
    const float w = m_BouquetXdist * m_Bouquet->localScale().x;
    layout::SetBandLimits(*m_BouquetMat, layout::BandLimits(m_BouquetLeft->position().x, w, m_BouquetRatioList));
}

void GmBouquetModelCtrl::SetProcFollowEnable(float t, float targetTime) {
    (void)t;
    startRoutine(ProcFollowEnable(targetTime));
}

eng::Routine GmBouquetModelCtrl::ProcFollowEnable(float targetTime) {
    // Read once, so that the blend runs between two fixed ends; reading it anew each frame would
    // compound the steps and hurry the turn.
    const eng::Quat from = object().rotation();
    float t = 0;
    for (;;) {
        t = layout::AdvanceTime(t, deltaTime(), targetTime);
        // No time to turn in: straight to the end.
        const float k = targetTime > 0 ? t / targetTime : 1.f;
        object().setRotation(eng::slerp(from, m_StRot, k));
        if (t >= targetTime) co_return;
        co_await eng::nextFrame();
    }
}

}  // namespace Game
