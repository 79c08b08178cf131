// The contact table and its reactions: flowers into the per-kind counts, the bouquet size
// rank events, gimmick hits, and the two sides of a present gate.
#include <optional>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/player/GmBouquetRank.h"
#include "game/stage/GmPresentGateCtrl.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;
using PtNo = Game::GameParticleGenerator::PtNo;

// --- the contact table, through the physics of the world ---

TEST(ContactTableTest, RunningIntoAFlowerPicksItUp) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    // The Curve object stands at z 1, between the runner and the flower at z 2, so he passes it
    // first. Its collider must still be enabled at the end: a contact the runner has no pickup for
    // leaves the object as it was.
    eng::SceneObject* ignored = w.Tagged("Curve", eng::Vec3(0, 0.5f, 1));
    eng::SceneObject* item = w.Flower(int(Game::FlowerId::Dahlia_Pink), eng::Vec3(0, 0, 2));
    ASSERT_TRUE(w.reachCount(1, 60)) << "the runner never touched the flower";
    EXPECT_EQ(r->GetFlowerNum()[1], 1);
    // The item is the child that carries the collider. The pickup turns that collider off and
    // deactivates the item's parent, so the whole flower disappears and cannot be counted twice.
    EXPECT_FALSE(item->parent()->activeSelf());
    EXPECT_FALSE(item->getComponent<eng::Collider>()->enabled());
    EXPECT_TRUE(ignored->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(r->GetActionProc(), Action::Run);
}

TEST(ContactTableTest, HitTriggerWithoutARunnerIgnoresContacts) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    // A gimmick contact normally turns Run into Damage, so an action still at Run shows that Enter
    // returned without passing the contact on. Going further would mean using the null controller.
    r->GetHitCtrl()->m_ParentCtrl = nullptr;
    r->GetHitCtrl()->Enter(*w.Tagged("Gimmick", eng::Vec3(0, 0, 0)));
    EXPECT_EQ(r->GetActionProc(), Action::Run);
}

// --- rank events ---

struct RankCase {
    // An empty rank means that no event happens. That differs from 0, which is a real rank reached
    // with the first flower.
    int from, to;
    std::optional<int> rank;
};

TEST(BouquetRankTest, PickupsRaiseAtOneTenThirtyAndSixty) {
    // A rise happens when the count goes from below a limit to the limit or past it. So 9 -> 10
    // gives rank 1, while 10 -> 11 gives nothing because 10 was already reached.
    const RankCase cases[] = {{0, 1, 0}, {1, 2, {}}, {8, 9, {}}, {9, 10, 1}, {10, 11, {}},
                              {29, 30, 2}, {59, 60, 3}, {60, 61, {}}};
    for (const RankCase& c : cases)
        EXPECT_EQ(Game::GmBouquetRank::RankUp(c.from, c.to), c.rank) << c.from << " -> " << c.to;
}

TEST(BouquetRankTest, HitsLowerFromAboveSixtyThirtyAndTen) {
    // A fall needs a start strictly above the limit and an end at or below it, and gives the rank
    // under that limit. So 31 -> 30 gives 1, but 30 -> 27 gives nothing, although reaching 30 was
    // enough to rise. Falling from 5 to 0 has no event, as there is no rank below 0.
    const RankCase cases[] = {{10, 7, {}}, {11, 8, 0}, {11, 11, {}}, {30, 27, {}}, {31, 30, 1},
                              {40, 28, 1}, {60, 57, {}}, {61, 60, 2}, {70, 58, 2}, {5, 0, {}}};
    for (const RankCase& c : cases)
        EXPECT_EQ(Game::GmBouquetRank::RankDown(c.from, c.to), c.rank) << c.from << " -> " << c.to;
}

TEST(FlowerPickupTest, CountsPerKindAndRankUpEffects) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    w.PickUp(0, 1);
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankUp), 1);  // the first flower: rank 0
    EXPECT_EQ(w.Effects(PtNo::GetFlower), 1);
    // Eight more take the total from 1 to 9, which crosses no limit, so the rank-up effect count
    // must stay at 1.
    w.PickUp(1, 8);
    EXPECT_EQ(r->GetTotalGetFlowerNum(), 9);
    EXPECT_EQ(r->GetFlowerNum(), (std::array<int, 4>{1, 8, 0, 0}));
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankUp), 1);
    // The rank follows the total over all kinds: 2 of the first and 8 of the second make 10,
    // though neither kind has 10 alone.
    w.PickUp(0, 1);  // 10: rank 1
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankUp), 2);
    EXPECT_EQ(w.Effects(PtNo::GetFlower), 10);
}

TEST(FlowerPickupTest, KindOutsideTheStageListIsRemovedUncounted) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    // At x 4 the flower lies outside the 1.8 that steering allows, so the direct call below is the
    // only contact with it.
    eng::SceneObject* item = w.Flower(int(Game::FlowerId::Gerbera_Pink), eng::Vec3(4, 0, 0));
    r->SetProcFlower(item);
    EXPECT_EQ(r->GetTotalGetFlowerNum(), 0);
    EXPECT_EQ(r->GetFlowerNum(), (std::array<int, 4>{0, 0, 0, 0}));
    // An unlisted kind is still taken off the course, or the runner could touch it again; only the
    // counts and the effects are skipped.
    EXPECT_FALSE(item->parent()->activeSelf());
    EXPECT_FALSE(item->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(w.Effects(PtNo::GetFlower), 0);
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankUp), 0);
}

// --- gimmick hits ---

TEST(GimmickHitTest, LosesUpToThreePerKindWithPetalsForKindsHeld) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    // Two held is fewer than the three a hit takes, so the loss must stop at 0 and not go
    // negative.
    w.PickUp(0, 2);
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(4, 0, 0)));
    EXPECT_EQ(r->GetFlowerNum(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r->GetTotalGetFlowerNum(), 0);
    // Petals appear once for each kind that lost flowers, not once per flower: two are lost here
    // and one effect is made.
    EXPECT_EQ(w.Effects(PtNo::Petal_Red), 1);
    EXPECT_EQ(w.Effects(PtNo::Petal_Blue), 0);  // the pink dahlia's colour, none held
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankDown), 0);
}

TEST(GimmickHitTest, RankFallsOnlyFromAboveTheLimit) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    w.PickUp(0, 10);
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(4, 0, 0)));  // 10 -> 7: rank 1 stays
    EXPECT_EQ(r->GetTotalGetFlowerNum(), 7);
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankDown), 0);
    w.PickUp(1, 4);                                               // 11
    // The loss applies to each kind separately: 7 - 3 = 4 and 4 - 3 = 1, so one hit costs six
    // flowers. The total goes from 11 to 5 and passes the limit of 10 from above.
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(4, 0, 0)));  // 11 -> 5: rank 0
    EXPECT_EQ(r->GetFlowerNum(), (std::array<int, 4>{4, 1, 0, 0}));
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankDown), 1);
}

TEST(GimmickHitTest, EmptyHandedHitStillSlowsDown) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(4, 0, 0)));
    EXPECT_EQ(r->GetActionProc(), Action::Damage);
    // 7.5 is the full running speed. No frame has been stepped since the hit, so the limit must
    // drop within the call itself.
    EXPECT_LT(r->GetNowMaxSpeed(), 7.5f);
    EXPECT_EQ(w.Effects(PtNo::Petal_Red) + w.Effects(PtNo::Petal_Blue), 0);
    EXPECT_EQ(w.Effects(PtNo::Bouquet_RankDown), 0);
}

// --- present gates ---

struct Gate {
    // These pointers refer to objects in the world that built the gate, so a Gate must not be used
    // after its PlayerWorld is gone.
    Game::GmPresentGateCtrl* ctrl;
    eng::SceneObject* left;   // "Gate1/HitCheck"
    eng::SceneObject* right;  // "Gate2/HitCheck"
};

Gate MakeGate(PlayerWorld& w, bool isPlusR, float z) {
    const eng::SceneObject* tpl = w.world.resources().loadTemplate("Prefab/Gimmick/Gate_001");
    eng::SceneObject* go = w.world.instantiate(*tpl, eng::Vec3(0, 0, z), eng::Quat(1, 0, 0, 0), w.setRoot);
    auto* ctrl = go->getComponent<Game::GmPresentGateCtrl>();
    // A component is added only if the template brought none, so the gate never gets a second
    // controller with its own state.
    if (!ctrl) ctrl = go->addComponent<Game::GmPresentGateCtrl>();
    // With isPlusR true the good present is on the right, under Gate2; with false it is on the
    // left, under Gate1.
    ctrl->SetInfo(false, isPlusR);
    return {ctrl, go->find("Gate1/HitCheck"), go->find("Gate2/HitCheck")};
}

TEST(PresentGateTest, GoodSideOnTheRightGivesItsPresentOnce) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    Gate g = MakeGate(w, true, 30);
    // find can return null when the template lacks a child, so both sides are checked before they
    // are handed to the runner.
    ASSERT_TRUE(g.left && g.right);
    r->SetProcPresentGate(g.right);
    ASSERT_EQ(r->GetPresentList().size(), 1u);
    EXPECT_TRUE(r->GetPresentList()[0].m_IsPlus);
    EXPECT_EQ(r->GetPresentList()[0].m_PresentId, g.ctrl->GetPlusPresentId());
    EXPECT_EQ(w.Effects(PtNo::GateInPlus), 1);
    // The other side of the same gate adds nothing.
    r->SetProcPresentGate(g.left);
    EXPECT_EQ(r->GetPresentList().size(), 1u);
    EXPECT_EQ(w.Effects(PtNo::GateInMinus), 0);
}

TEST(PresentGateTest, LeftSideOfARightPlusGateGivesItsBadPresent) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    Gate g = MakeGate(w, true, 30);
    r->SetProcPresentGate(g.left);
    ASSERT_EQ(r->GetPresentList().size(), 1u);
    EXPECT_FALSE(r->GetPresentList()[0].m_IsPlus);
    EXPECT_EQ(r->GetPresentList()[0].m_PresentId, g.ctrl->GetMinusPresentId());
    EXPECT_EQ(w.Effects(PtNo::GateInMinus), 1);

    // A left-plus gate gives its good present on the left.
    Gate h = MakeGate(w, false, 40);
    r->SetProcPresentGate(h.left);
    // The first gate has already given its present, so a second one is needed here. New presents
    // go to the end of the list, which puts this one at index 1.
    ASSERT_EQ(r->GetPresentList().size(), 2u);
    EXPECT_TRUE(r->GetPresentList()[1].m_IsPlus);
}

TEST(PresentGateTest, HitCheckWithoutAGateOnlyLosesItsCollider) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.RunningRunner();
    eng::SceneObject* half = w.world.createObject("Gate1", w.setRoot);
    // The hit check has the right tag and a parent named Gate1, but that parent carries no
    // GmPresentGateCtrl to ask for a present.
    eng::SceneObject* hit = w.Tagged("PresentGate", eng::Vec3(1, 0, 5), half);
    r->SetProcPresentGate(hit);
    EXPECT_TRUE(r->GetPresentList().empty());
    EXPECT_FALSE(hit->getComponent<eng::Collider>()->enabled());
}

}  // namespace
