#pragma once
// What the carried bouquet (GmBouquetCtrl2) and the start bouquet (GmBouquetModelCtrl) share:
// the 27 flower slots and where they sit, the order in which the heads take the kinds'
// colours, the quota that shares the heads out between the kinds, and the colour bands of
// the wrapping.
//
// The bouquet template ("Prefab/Flower/Bouquet_001"):
//   "Flower"   the flower root; one child, the slot template, whose first child carries the
//              head's MeshRenderer
//   "bouquet"  the wrapping, a MeshRenderer whose material reads "_AddColor1".."4" and
//              "_NotColorPos1".."4" (world-x band limits, shader "BouquetWrap"); its children
//              "Left" and "Right" mark the wrapping's edges in world x
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "game/data/GameRecords.h"

namespace eng {
class Material;
class MeshRenderer;
class SceneObject;
class World;
}  // namespace eng

namespace Game::BouquetLayout {

constexpr int CopyCount = 26;  // copies of the slot template, named "0".."25"
constexpr int SlotCount = 27;  // the template slot and its copies
constexpr int KindCount = 4;   // colour bands and counted kinds
constexpr float CopyScale = 0.01f;
// A band limit this many wrapping widths left of the left edge hides its band.
constexpr float HiddenBand = -50.f;

// 1-based slot numbers (slot 1 is the template, slots 2..27 copies 0..25): the heads take
// the kinds' materials in this order.
inline constexpr std::array<int, SlotCount> ColouringOrder = {22, 16, 14, 26, 24, 6,  12, 10, 20, 4,  2,  18, 8, 1,
                                                              9,  21, 5,  3,  19, 13, 11, 7,  27, 25, 17, 15, 23};

// One step of a timed change: t + dt, capped at total, and exactly total once within the
// engine's time slack of it (a sum of 1/60 steps falls just short of a whole second).
float AdvanceTime(float t, float dt, float total);

struct Placement {
    eng::Vec3 position;  // local, under "Flower"
    eng::Vec3 euler;     // local rotation angles (x, y, z)
};
// Where copy `copyNo` (0..25) of a slot template at local position `templatePos` sits.
Placement CopyPlacement(int copyNo, const eng::Vec3& templatePos);

// Makes copies 0..25 of the slot template (the only child of `flowerRoot`), placed and
// scaled. False (logged, naming `owner`) when there is no slot template.
bool MakeSlotCopies(eng::World& world, eng::SceneObject& flowerRoot, std::string_view owner);

// The head renderer of a slot: the MeshRenderer on its first child (null when absent).
eng::MeshRenderer* HeadRenderer(const eng::SceneObject& slot);

// Quota fill: each renderer in turn takes the material of the first kind k whose share of
// the renderers is not yet met (ratios[k] x N > count[k], N = the renderers whose own object
// is active; the others are skipped); kinds at or beyond kindIds.size() never qualify. A
// renderer no kind wants keeps its material.
void FillHeads(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers, const std::array<float, KindCount>& ratios,
               const std::vector<int>& kindIds);

// Shares getNum[k] / totalNum (all 0 for a total of 0 or less).
std::array<float, KindCount> Shares(int totalNum, const std::array<int, KindCount>& getNum);

// Band limits from the left edge x and the wrapping width: cumulative shares, a kind with
// no share pushed far to the left.
std::array<float, KindCount> BandLimits(float leftX, float width, const std::array<float, KindCount>& ratios);
void SetBandLimits(eng::Material& wrap, const std::array<float, KindCount>& limits);
// Every band limit at -50: no band shows.
void HideBands(eng::Material& wrap);
// "_AddColor<j>" = the display colour of the j-th kind's colour group (j from 1).
void SetBandColours(eng::Material& wrap, const std::vector<FlowerData>& list);

// The stage's flower kind ids, in list order.
std::vector<int> KindIds(const std::vector<FlowerData>& list);
int IndexOfKind(const std::vector<int>& kindIds, int id);

// The wrapping "bouquet" of a bouquet root and its own material, or nulls (logged).
struct Wrapping {
    eng::SceneObject* object = nullptr;
    std::shared_ptr<eng::Material> material;
};
Wrapping FindWrapping(eng::SceneObject& root, std::string_view owner);

}  // namespace Game::BouquetLayout
