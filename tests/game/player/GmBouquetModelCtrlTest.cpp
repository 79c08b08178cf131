/*
 * Checks the bouquet model from a flower recipe to what is drawn: target counts per kind, the
 * kinds shown by the heads, the colour bands on the wrapping, and the pose in a hand. The counting
 * is static and needs no world. Tests of the start bouquet, the bands and the following load a
 * stage through BouquetWorld, then read the material and transforms, after stepping the world or
 * calling UpdateBouquet where something has moved. The last test attaches the component to a bare
 * object instead, so that set-up finds none of its children.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "tests/engine/support/VecExpect.h"
#include "tests/game/player/BouquetTestWorld.h"

using bouquettest::Kind;
using Game::FlowerData;
using Game::GmBouquetModelCtrl;

namespace {

// Numbers the kinds 0, 1, 2... in list order, so a kind number read back from a head is also its
// position in the recipe.
std::vector<FlowerData> Recipe(std::initializer_list<float> shares) {
    std::vector<FlowerData> out;
    int kind = 0;
    for (float s : shares) out.push_back(Kind(kind++, s));
    return out;
}

}  // namespace

// A count is share / 10 x max, rounded: 6 / 10 x 26 = 15.6 gives 16. The divisor is a fixed ten
// and not the sum of the shares, as the last case shows: its shares add up to 15, yet 4 still
// gives 4 / 10 x 28 = 11.2.
TEST(GmBouquetModelCtrlTest, TargetCountsRoundHalvesToEvenAndOnlyFourKindsFixTheShortfall) {
    struct Case {
        std::vector<float> shares;
        float max;
        std::array<int, 4> counts;
    };
    const Case cases[] = {
        {{6, 4}, 26, {16, 10, 0, 0}},            // 15.6, 10.4
        {{4, 3, 3}, 27, {11, 8, 8, 0}},          // 10.8, 8.1, 8.1: 27, nothing to fix
        {{2.5f, 2.5f, 2.5f, 2.5f}, 28, {7, 7, 7, 7}},
        {{3, 3, 2, 2}, 28, {8, 8, 6, 6}},        // 8.4, 8.4, 5.6, 5.6
        {{2.3f, 2.3f, 2.3f, 3.1f}, 28, {6, 6, 6, 10}},  // 6 + 6 + 6 + 9 = 27: the last takes 28 - 18
        {{2.5f, 7.5f}, 26, {6, 20, 0, 0}},       // 6.5 and 19.5: halves to even
        {{1, 1, 4}, 27, {3, 3, 11, 0}},          // 2.7, 2.7, 10.8 = 17: three kinds are not fixed
        {{10}, 28, {28, 0, 0, 0}},
        {{3.5f, 3.5f, 1.5f, 1.5f}, 28, {10, 10, 4, 4}},  // 9.8, 9.8, 4.2, 4.2 = 28
        {{4, 4, 3.5f, 3.5f}, 28, {11, 11, 10, 10}},      // 11.2, 11.2, 9.8, 9.8 = 42 > 28: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shares));
        std::vector<FlowerData> list;
        for (std::size_t k = 0; k < c.shares.size(); ++k) list.push_back(Kind(int(k), c.shares[k]));
        EXPECT_FLOAT_EQ(GmBouquetModelCtrl::MaxNumFor(list.size()), c.max);
        EXPECT_EQ(GmBouquetModelCtrl::TargetCounts(list, c.max), c.counts);
    }
}

TEST(GmBouquetModelCtrlTest, TheStartBouquetShowsTheMixOverTwentyNineHeadsWithAFarTwentyEighthSlot) {
    struct Case {
        std::vector<FlowerData> recipe;
        float max;
        bool farActive;                 // slot i shows while i <= the flower number
        std::vector<int> headsPerKind;  // renderers per list position, in colouring order
    };
    // Each kind but the last takes its part of the 29 heads rounded up, and the last takes what
    // remains. With four equal kinds 7/28 x 29 = 7.25 becomes 8, three times, which leaves 29 - 24
    // = 5.
    const Case cases[] = {
        {Recipe({6, 4}), 26, false, {18, 11}},     // 16/26 x 29 = 17.8, then the rest
        {Recipe({4, 3, 3}), 27, true, {12, 9, 8}},  // 11/27 x 29 = 11.8, 8/27 x 29 = 8.6
        {Recipe({2.5f, 2.5f, 2.5f, 2.5f}), 28, true, {8, 8, 8, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        eng::LogCapture quiet;
        bouquettest::BouquetWorld w;
        GmBouquetModelCtrl* b = w.loadStage(c.recipe);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->m_TestMaxNum, c.max);
        ASSERT_EQ(b->m_FlowerList.size(), 28u);
        // The smallest flower number here is 26, and slot 26 still passes i <= 26, so these 27
        // slots show in each case. Slot 27 needs at least 27.
        for (std::size_t i = 0; i < 27; ++i) EXPECT_TRUE(b->m_FlowerList[i]->activeSelf()) << i;
        const eng::SceneObject& far = *b->m_FlowerList[27];
        EXPECT_EQ(far.activeSelf(), c.farActive);
        EXPECT_FALSE(far.isChildOf(&b->object()));
        EXPECT_GT(far.position().y, 9000.f);

        ASSERT_EQ(b->m_FlowerRatioList.size(), 29u);
        EXPECT_EQ(b->m_FlowerRatioList[26], b->m_FlowerRatioList[27]) << "the 23rd slot's head counts twice";
        EXPECT_EQ(b->m_FlowerRatioList[28].get(), far.child(0)->getComponent<eng::MeshRenderer>());
        // Renderers in colouring order take the kinds in list order; the twice-counted head
        // shows the kind it was given last.
        std::vector<int> expected;
        // Entries 26 and 27 are the same renderer, but in each case both fall in the last kind's
        // run (it starts at 18, 21 or 24), so the plain list of runs still holds.
        for (std::size_t k = 0; k < c.headsPerKind.size(); ++k)
            expected.insert(expected.end(), std::size_t(c.headsPerKind[k]), int(k));
        EXPECT_EQ(bouquettest::HeadKinds(b->m_FlowerRatioList, *w.ope), expected);
        // The whole wrapping at full size; the bands in the target shares of its width.
        test::expectNear(b->m_Bouquet->localScale(), eng::Vec3(1.f), 1e-6f);
        const float left = b->m_BouquetLeft->position().x;
        const float right = b->m_Bouquet->find("Right")->position().x;
        EXPECT_LT(left, right) << "turned to the background camera, Left is on the viewer's left";
        EXPECT_NEAR(b->m_BouquetXdist, right - left, 1e-4f);
        const float first = b->m_BouquetMat->getFloat("_NotColorPos1");
        EXPECT_NEAR(first, left + (right - left) * b->m_BouquetRatioList[0], 1e-4f);
        EXPECT_NEAR(b->m_BouquetMat->getFloat("_NotColorPos" + std::to_string(c.recipe.size())), right, 1e-4f);
    }
}

TEST(GmBouquetModelCtrlTest, BandsFollowTheFlightAndTheFarSlotGoesWithTheBouquet) {
    eng::LogCapture quiet;
    bouquettest::BouquetWorld w;
    GmBouquetModelCtrl* b = w.loadStage(Recipe({5, 5}));
    ASSERT_NE(b, nullptr);
    eng::SceneObject& go = b->object();
    // The flight moves the bouquet and shrinks its wrapping; the bands are worked out from the
    // width measured at set-up times the wrapping's scale.
    go.translate({1, 2, 0});
    b->m_Bouquet->setLocalScale(eng::Vec3(0.4f));
    b->UpdateBouquet();
    const float left = b->m_BouquetLeft->position().x;
    const float right = b->m_Bouquet->find("Right")->position().x;
    EXPECT_NEAR(b->m_BouquetMat->getFloat("_NotColorPos1"), left + 0.5f * (right - left), 1e-4f);
    EXPECT_NEAR(b->m_BouquetMat->getFloat("_NotColorPos2"), right, 1e-4f);
    // A recipe of two kinds leaves the third band unused; its edge lies more than 40 widths to the
    // left of the wrapping, where it cannot cover any of it.
    EXPECT_LT(b->m_BouquetMat->getFloat("_NotColorPos3"), left - 40 * (right - left));

    b->SetUpdate(false);
    go.translate({1, 0, 0});
    b->UpdateBouquet();
    // right was read before the second move, so an unchanged value shows that UpdateBouquet does
    // nothing while updating is switched off.
    EXPECT_NEAR(b->m_BouquetMat->getFloat("_NotColorPos2"), right, 1e-4f);

    // Taken before the tear-down, because b and its list may not be read afterwards. The slot is
    // not a child of the bouquet, so destroying the bouquet's tree alone would leave it in the
    // world.
    eng::Ref<eng::SceneObject> far = b->m_FlowerList.back();
    w.builder->ProcReset();  // the course and the start bouquet go at tear-down
    w.world.step();
    EXPECT_FALSE(far);
}

TEST(GmBouquetModelCtrlTest, FollowsItsHandAndTurnsBackToItsFirstRotation) {
    eng::LogCapture quiet;
    bouquettest::BouquetWorld w;
    GmBouquetModelCtrl* b = w.loadStage(Recipe({10}));
    ASSERT_NE(b, nullptr);
    w.world.step();  // the first frame keeps the start rotation
    eng::SceneObject& go = b->object();
    const eng::Quat start = go.localRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(b->m_StRot, start)), 1.f, 1e-6f);

    eng::SceneObject* hand = w.world.createObject("Hand");
    hand->setPosition({3, 1, 2});
    b->m_HandPos = hand;
    b->m_IsPosFollow = true;
    w.world.step();
    // One frame is enough to reach the hand exactly; the position is not eased, unlike the turn
    // below.
    test::expectNear(go.position(), hand->position(), 1e-5f);

    go.setLocalEuler({0, 90, 0});
    b->SetProcFollowEnable(0, 0.5f);
    // Half a second is 30 steps at 60 frames a second. Being at step 29 after 28 frames means that
    // the call itself took the first one, so one more frame completes the turn.
    w.world.stepFrames(28);  // 29 of 30 steps
    EXPECT_LT(std::abs(glm::dot(go.rotation(), b->m_StRot)), 1.f - 1e-6f);
    w.world.step();
    EXPECT_NEAR(std::abs(glm::dot(go.rotation(), b->m_StRot)), 1.f, 1e-6f);
    b->SetProcFollowEnable(0, 0);  // no time: at once
    EXPECT_NEAR(std::abs(glm::dot(go.rotation(), b->m_StRot)), 1.f, 1e-6f);
}

TEST(GmBouquetModelCtrlTest, ATemplateWithoutSlotsOrWrappingIsLoggedAndLeftAlone) {
    bouquettest::BouquetWorld w;
    eng::SceneObject* bare = w.world.createObject("Bouquet_001", w.setRoot);
    auto* b = bare->addComponent<GmBouquetModelCtrl>();
    eng::LogCapture log;
    b->SetInfo(Recipe({6, 4}));
    EXPECT_TRUE(log.contains("GmBouquetModelCtrl: \"Bouquet_001\" has no child \"Flower\""));
    EXPECT_TRUE(log.contains("has no child \"bouquet\""));
    // Nothing is asserted from here on: the test passes if updating and destroying a model whose
    // set-up found no children run through without a crash.
    b->UpdateBouquet();
    w.world.destroy(bare);
    w.world.step();
}
