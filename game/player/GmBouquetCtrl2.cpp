/*
 * Shows a wrapped bouquet of mixed flower kinds, with heads and colour bands in proportion to the
 * counts. SetInfo prepares the slots, head renderers and wrapping that the other methods use.
 * SetProcFlowerUpdate stores the shares in m_BouquetRatioList, recolours the heads and starts the
 * widening routine. SetProcBouquetSize scales the whole object by rank and places the bands from
 * those stored shares, until SetProcGoal ends the band updates.
 */
#include "game/player/GmBouquetCtrl2.h"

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

void GmBouquetCtrl2::onStart() { m_StRot = object().localRotation(); }

void GmBouquetCtrl2::SetInfo(const std::vector<FlowerData>& list) {
    eng::SceneObject& root = object();
    m_FlowerIdList = layout::KindIds(list);

    m_flowerPT = root.find("Flower");
    m_FlowerList.clear();
    m_FlowerRatioList.clear();
    if (!m_flowerPT) {
        eng::log::warning("GmBouquetCtrl2: \"" + root.name() + "\" has no child \"Flower\"; the bouquet shows no flower heads");
    } else if (world() && layout::MakeSlotCopies(*world(), *m_flowerPT, "GmBouquetCtrl2")) {
        // Slots are listed in child order, which is the order in which SetProcFlowerUpdate reveals
        // them.
        for (const auto& slot : m_flowerPT->children()) {
            slot->setActive(false);
            m_FlowerList.emplace_back(slot.get());
        }
        bool headless = false;
        for (int no : layout::ColouringOrder) {
            // ColouringOrder counts slots from 1, hence the minus one. The slot copies must reach
            // the highest number in it.
            eng::MeshRenderer* head = layout::HeadRenderer(*m_FlowerList[std::size_t(no - 1)]);
            headless = headless || !head;
            // A missing head is still added as an empty entry, so positions in this list keep
            // matching ColouringOrder.
            m_FlowerRatioList.emplace_back(head);
        }
        if (headless)
            eng::log::warning("GmBouquetCtrl2: the flower slot of \"" + root.name() +
                              "/Flower\" has no head renderer on its first child; those heads keep their colour");
        // The slots start lowered by FlowerDrop, and ProcFlowerUpdate raises them as flowers come
        // in.
        m_flowerPT->setLocalPosition(m_flowerPT->localPosition() - eng::Vec3(0, FlowerDrop, 0));
    }

    const layout::Wrapping wrap = layout::FindWrapping(root, "GmBouquetCtrl2");
    m_Bouquet = wrap.object;
    m_BouquetMat = wrap.material;
    if (m_BouquetMat) layout::SetBandColours(*m_BouquetMat, list);
    if (m_Bouquet) {
        m_BouquetLeft = m_Bouquet->find("Left");
        m_BouquetRight = m_Bouquet->find("Right");
        if (!m_BouquetLeft || !m_BouquetRight)
            eng::log::warning("GmBouquetCtrl2: \"" + root.name() +
                              "/bouquet\" lacks \"Left\" or \"Right\"; the colour bands are not updated");
        m_Bouquet->setLocalScale(eng::Vec3(0.5f));
    }
    m_BouquetRatioList = {0, 0, 0, 0};
    m_IsUpdate = true;
}

int GmBouquetCtrl2::IsExistFlowerId(int id) const { return layout::IndexOfKind(m_FlowerIdList, id); }

void GmBouquetCtrl2::SetProcFlowerUpdate(int totalNum, const std::array<int, 4>& getNum) {
    if (!object().activeInHierarchy()) return;
    // A total of 4 shows slots 0 to 3. Flowers beyond the number of slots add no more heads.
    for (std::size_t i = 0; i < m_FlowerList.size(); ++i)
        if (m_FlowerList[i]) m_FlowerList[i]->setActive(int(i) < totalNum);
    m_BouquetRatioList = layout::Shares(totalNum, getNum);
    layout::FillHeads(m_FlowerRatioList, m_BouquetRatioList, m_FlowerIdList);
    // A new count replaces a running blend, which carries on from the current scale and height.
    if (m_ProcRoutine.isRunning()) stopRoutine(m_ProcRoutine);
    m_ProcRoutine = startRoutine(ProcFlowerUpdate(totalNum));
}

void GmBouquetCtrl2::SetProcBouquetSize(int no) { startRoutine(ProcBouquetSize(no)); }

// Blends the wrapping's width and the height of the heads towards the values for this count, which
// stops mattering above WidenUpToNum. Halfway to that number v is 0.5, so the heads end half of
// FlowerDrop below local zero, and at the full number they reach zero.
eng::Routine GmBouquetCtrl2::ProcFlowerUpdate(int num) {
    const float v = float(std::clamp(num, 0, WidenUpToNum)) / float(WidenUpToNum);
    const eng::Vec3 fromScale = m_Bouquet ? m_Bouquet->localScale() : scaaaaa;
    const eng::Vec3 fromPos = m_flowerPT ? m_flowerPT->localPosition() : eng::Vec3(0);
    const eng::Vec3 toScale = scaaaaa + scaaaaa2 * v;
    const eng::Vec3 toPos(0, FlowerDrop * v - FlowerDrop, 0);
    float t = 0;
    for (;;) {
        t = layout::AdvanceTime(t, deltaTime(), FlowerUpdateTime);
        const float k = t / FlowerUpdateTime;
        if (m_Bouquet) m_Bouquet->setLocalScale(glm::mix(fromScale, toScale, k));
        if (m_flowerPT) m_flowerPT->setLocalPosition(glm::mix(fromPos, toPos, k));
        if (t >= FlowerUpdateTime) {
            // The routine drops its own handle on finishing, so the member does not keep pointing
            // at a completed one.
            m_ProcRoutine = {};
            co_return;
        }
        co_await eng::nextFrame();
    }
}

eng::Routine GmBouquetCtrl2::ProcBouquetSize(int no) {
    const eng::Vec3 from = object().localScale();
    const eng::Vec3 to(RankBaseScale + RankAddScale * float(no));
    float t = 0;
    for (;;) {
        t = layout::AdvanceTime(t, deltaTime(), BouquetSizeTime);
        object().setLocalScale(glm::mix(from, to, t / BouquetSizeTime));
        // The band limits come from world positions, and those shift as the root is scaled, so
        // they are worked out again after each scale step.
        UpdateBouquet();
        if (t >= BouquetSizeTime) co_return;
        co_await eng::nextFrame();
    }
}

// Measures the wrapping from its Left and Right markers along world x and turns the stored shares
// into band limits across that width. Without the material or either marker it does nothing.
void GmBouquetCtrl2::UpdateBouquet() {
    if (!m_IsUpdate || !m_BouquetMat || !m_BouquetLeft || !m_BouquetRight) return;
    const float a = m_BouquetLeft->position().x;
    const float w = std::abs(m_BouquetRight->position().x - a);
    layout::SetBandLimits(*m_BouquetMat, layout::BandLimits(a, w, m_BouquetRatioList));
}

void GmBouquetCtrl2::SetProcGoal() {
    // This comes before the bands are hidden, because a size routine may still be running and its
    // next UpdateBouquet would otherwise write the limits again.
    m_IsUpdate = false;
    if (m_BouquetMat) layout::HideBands(*m_BouquetMat);
}

}  // namespace Game
