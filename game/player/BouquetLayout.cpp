/*
 * Places the flower heads of a bouquet, shares them out between up to four flower kinds, and sets
 * the matching colour bands on the wrapping. Shares turns counts into ratios; FillHeads uses those
 * to hand out head materials, and BandLimits turns them into the limits that SetBandLimits writes.
 * The functions keep no state of their own, but FillHeads and SetBandColours read the current
 * GmOperator and cope with there being none.
 */
#include "game/player/BouquetLayout.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/data/FlowerColors.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace Game::BouquetLayout {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

float AdvanceTime(float t, float dt, float total) {
    const float next = std::min(t + dt, total);
    // Returning total itself lets a caller test for the end by equality; 0.99 + 0.02 with total 1
    // is capped to 1 as well.
    return next >= total - float(eng::Time::kEpsilon) ? total : next;
}

Placement CopyPlacement(int copyNo, const eng::Vec3& templatePos) {
    // Even copies go to +x and odd ones to -x, with the z tilt mirrored: copy 0 sits at x 0.02
    // with angles (12.5, 0, -10), copy 1 at x -0.02 with (12.5, 0, 10). These x values replace the
    // template's; only copies 6, 7 and 16 to 19 keep it.
    const float s = copyNo % 2 == 0 ? 1.f : -1.f;
    const float x = templatePos.x, y = templatePos.y, z = templatePos.z;
    const int n = copyNo;
    if (n <= 3) return {{0.02f * s, y - 0.04f, z}, {n <= 1 ? 12.5f : -12.5f, 0, -10 * s}};
    if (n <= 5) return {{0.04f * s, y - 0.04f, z}, {0, 0, -20 * s}};
    if (n <= 7) return {{x, y - 0.04f, z}, {n == 7 ? 25.f : -25.f, 0, 0}};
    if (n <= 11) return {{0.04f * s, y - 0.04f, z}, {n <= 9 ? 25.f : -25.f, 0, -15 * s}};
    if (n <= 15) return {{0.06f * s, y - 0.08f, z}, {n <= 13 ? 12.5f : -12.5f, 0, -25 * s}};
    // The one group that replaces the template's z; here the parity of n picks the sign of the z
    // angle instead of the side.
    if (n <= 19) return {{x, y - 0.08f, 0.02f}, {30, 0, n % 2 == 1 ? 15.f : -15.f}};
    if (n <= 21) return {{0.08f * s, y - 0.08f, z}, {0, 0, -30 * s}};
    return {{0.06f * s, y - 0.08f, z}, {n <= 23 ? 22.5f : -22.5f, 0, -30 * s}};
}

// Call it once per flower root: each call adds another 26 copies without looking for earlier ones.
bool MakeSlotCopies(eng::World& world, eng::SceneObject& flowerRoot, std::string_view owner) {
    if (flowerRoot.childCount() == 0) {
        eng::log::warning(std::string(owner) + ": " + Quoted(flowerRoot.name()) +
                          " has no flower slot to copy; the bouquet shows no flower heads");
        return false;
    }
    const eng::SceneObject& slot = *flowerRoot.child(0);
    const eng::Vec3 from = slot.localPosition();
    for (int n = 0; n < CopyCount; ++n) {
        eng::SceneObject* copy = world.instantiate(slot, &flowerRoot);
        const Placement p = CopyPlacement(n, from);
        copy->setName(std::to_string(n));
        copy->setLocalPosition(p.position);
        copy->setLocalEuler(p.euler);
        copy->setLocalScale(eng::Vec3(CopyScale));
    }
    return true;
}

eng::MeshRenderer* HeadRenderer(const eng::SceneObject& slot) {
    return slot.childCount() > 0 ? slot.child(0)->getComponent<eng::MeshRenderer>() : nullptr;
}

void FillHeads(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers, const std::array<float, KindCount>& ratios,
               const std::vector<int>& kindIds) {
    std::vector<eng::MeshRenderer*> taking;
    // Empty references and inactive heads are dropped before counting, so the quotas are shares of
    // the heads that take part.
    for (const auto& r : renderers)
        if (r && r->object().activeSelf()) taking.push_back(r.get());
    const float n = float(taking.size());
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    std::array<std::shared_ptr<eng::Material>, KindCount> mats;
    // Each kind's material is fetched once, before the heads are walked. Without an operator all
    // of them stay null and the heads keep the materials they have.
    for (std::size_t k = 0; k < KindCount && k < kindIds.size(); ++k)
        if (ope) mats[k] = ope->GetFlowerMat(kindIds[k]);
    std::array<int, KindCount> counts{};
    for (eng::MeshRenderer* r : taking) {
        for (std::size_t k = 0; k < KindCount && k < kindIds.size(); ++k) {
            // The test lets a kind round up, at the cost of later kinds. With 10 heads and ratios
            // 0.5, 0.25, 0.25, 0 the quotas are 5, 2.5, 2.5, 0: heads 1 to 5 take kind 0, heads 6
            // to 8 kind 1, and the last two kind 2. Kinds fill in runs, so the order of the
            // renderers decides how the colours mix.
            if (!(ratios[k] * n > float(counts[k]))) continue;
            // A kind without a material (no stage built) still takes its share of the heads.
            if (mats[k]) r->setSharedMaterial(mats[k]);
            ++counts[k];
            break;
        }
    }
}

std::array<float, KindCount> Shares(int totalNum, const std::array<int, KindCount>& getNum) {
    std::array<float, KindCount> out{};
    // An empty bouquet (every flower lost) has no shares: no band shows.
    if (totalNum <= 0) return out;
    for (std::size_t k = 0; k < KindCount; ++k) out[k] = float(getNum[k]) / float(totalNum);
    return out;
}

std::array<float, KindCount> BandLimits(float leftX, float width, const std::array<float, KindCount>& ratios) {
    std::array<float, KindCount> out{};
    float a = leftX;
    for (std::size_t i = 0; i < KindCount; ++i) {
        const float r = ratios[i];
        // With leftX -1, width 2 and ratios 0.5, 0, 0.5, 0 the limits are 0, -100, 1, -99. A
        // hidden band does not advance the running edge, so the next visible band starts where the
        // previous one ended.
        out[i] = a + width * (r == 0 ? HiddenBand : r);
        a += width * r;
    }
    return out;
}

void SetBandLimits(eng::Material& wrap, const std::array<float, KindCount>& limits) {
    for (std::size_t i = 0; i < KindCount; ++i) wrap.setFloat("_NotColorPos" + std::to_string(i + 1), limits[i]);
}

void HideBands(eng::Material& wrap) {
    // Here -50 is written as the limit itself, whereas BandLimits multiplies it by the wrapping
    // width.
    for (int i = 1; i <= KindCount; ++i) wrap.setFloat("_NotColorPos" + std::to_string(i), HiddenBand);
}

void SetBandColours(eng::Material& wrap, const std::vector<FlowerData>& list) {
    GmOperator* ope = MainGameTestStaticInfo::GetOperator();
    // The operator's own colours win; the fixed table serves when no operator exists.
    const std::array<eng::Color, 5>& table = ope ? ope->FlowerColors : FlowerColorTable;
    for (std::size_t j = 0; j < list.size(); ++j) {
        const auto group = std::size_t(list[j].m_FlowerColor);
        // A negative group turns into a huge unsigned value and is skipped here too. The skipped
        // kind's property keeps its old colour, and later kinds keep their numbers because the
        // name comes from j.
        if (group >= table.size()) continue;
        wrap.setColor("_AddColor" + std::to_string(j + 1), table[group]);
    }
}

std::vector<int> KindIds(const std::vector<FlowerData>& list) {
    std::vector<int> out;
    out.reserve(list.size());
    for (const FlowerData& f : list) out.push_back(int(f.m_FlowerId));
    return out;
}

// The index found is the kind's position in the stage list, the same k that FillHeads uses; a
// repeated id gives its first position, an absent one -1.
int IndexOfKind(const std::vector<int>& kindIds, int id) {
    for (std::size_t i = 0; i < kindIds.size(); ++i)
        if (kindIds[i] == id) return int(i);
    return -1;
}

Wrapping FindWrapping(eng::SceneObject& root, std::string_view owner) {
    Wrapping out;
    out.object = root.find("bouquet");
    if (!out.object) {
        eng::log::warning(std::string(owner) + ": " + Quoted(root.name()) +
                          " has no child \"bouquet\"; the wrapping shows no colour bands");
        return out;
    }
    auto* renderer = out.object->getComponent<eng::MeshRenderer>();
    // The object is returned even when the material is null, so callers have to test the two
    // separately.
    if (renderer && renderer->material()) out.material = renderer->materials().front();
    else
        eng::log::warning(std::string(owner) + ": " + Quoted(root.name() + "/bouquet") +
                          " has no renderer with a material; the wrapping shows no colour bands");
    return out;
}

}  // namespace Game::BouquetLayout
