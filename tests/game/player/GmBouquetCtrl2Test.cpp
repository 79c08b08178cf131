/*
 * Tests how flower counts become visible heads, a wider wrapping and colour bands. SetInfo has to
 * run first, as it builds the slots and renderer lists from the recipe. SetProcFlowerUpdate then
 * sets slots and shares at once and starts the wrapping's quarter-second growth, while
 * SetProcBouquetSize scales the whole object over the same time. UpdateBouquet turns the shares
 * into world x limits from the wrapping's present edges, until SetProcGoal freezes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/player/BouquetLayout.h"
#include "game/player/GmBouquetCtrl2.h"
#include "tests/engine/support/VecExpect.h"
#include "tests/game/player/BouquetTestWorld.h"

using bouquettest::Kind;
using Game::GmBouquetCtrl2;

namespace {

constexpr float Frame = 1.f / 60.f;

// The material numbers its limits from 1, the array from 0. The values are world x positions, so
// they are out of date as soon as the bouquet moves or is scaled.
std::array<float, 4> Limits(const eng::Material& m) {
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = m.getFloat("_NotColorPos" + std::to_string(i + 1));
    return out;
}

int ActiveSlots(const GmBouquetCtrl2& b) {
    return int(std::count_if(b.m_FlowerList.begin(), b.m_FlowerList.end(), [](const auto& s) { return s->activeSelf(); }));
}

class GmBouquetCtrl2Test : public ::testing::Test {
protected:
    void SetUp() override {
        w.loadStage({Kind(0, 5), Kind(2, 5)});  // the flower materials
        bouquet = w.carried({Kind(0, 5), Kind(2, 5)});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // bouquet without checking it.
        ASSERT_NE(bouquet, nullptr);
    }
    // The edges are read from the scene on each call. Moving, scaling or stepping changes them, so
    // tests read them after those steps.
    float LeftX() const { return bouquet->m_BouquetLeft->position().x; }
    float Width() const { return std::abs(bouquet->m_BouquetRight->position().x - LeftX()); }

    // Declared before the world, the capture is built first and destroyed last, so it also covers
    // the world's set-up and teardown.
    eng::LogCapture quiet;
    bouquettest::BouquetWorld w;
    GmBouquetCtrl2* bouquet = nullptr;
};

}  // namespace

TEST_F(GmBouquetCtrl2Test, SetInfoBuildsTwentySevenHiddenSlotsInTheColouringOrder) {
    const eng::SceneObject& flower = *bouquet->m_flowerPT;
    ASSERT_EQ(flower.childCount(), 27u);
    ASSERT_EQ(bouquet->m_FlowerList.size(), 27u);
    EXPECT_EQ(flower.child(0)->name(), "FlowerSlot");
    // Child 0 is the template slot and the 26 copies follow, so copy n is child n + 1. The
    // placement rows replace only some coordinates and keep the template's value for the rest.
    const eng::Vec3 tpl = flower.child(0)->localPosition();
    for (int n = 0; n < 26; ++n) {
        const eng::SceneObject& copy = *flower.child(std::size_t(n) + 1);
        EXPECT_EQ(copy.name(), std::to_string(n));
        test::expectNear(copy.localScale(), eng::Vec3(0.01f), 1e-7f);
    }
    // A few rows of the placement table: the middle front row, the crossed pairs, the outer ring.
    struct Row {
        int copy;
        eng::Vec3 pos, euler;
    };
    for (const Row& r : {Row{2, {0.02f, tpl.y - 0.04f, tpl.z}, {-12.5f, 0, -10}}, Row{7, {tpl.x, tpl.y - 0.04f, tpl.z}, {25, 0, 0}},
                         Row{16, {tpl.x, tpl.y - 0.08f, 0.02f}, {30, 0, -15}}, Row{21, {-0.08f, tpl.y - 0.08f, tpl.z}, {0, 0, 30}},
                         Row{25, {-0.06f, tpl.y - 0.08f, tpl.z}, {-22.5f, 0, 30}}}) {
        SCOPED_TRACE(r.copy);
        const eng::SceneObject& copy = *flower.child(std::size_t(r.copy) + 1);
        test::expectNear(copy.localPosition(), r.pos, 1e-6f);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(copy.localRotation(), eng::eulerToQuat(r.euler))), 1.f, 1e-6f);
    }
    EXPECT_EQ(ActiveSlots(*bouquet), 0);
    ASSERT_EQ(bouquet->m_FlowerRatioList.size(), 27u);
    for (std::size_t j = 0; j < 27; ++j) {
        // ColouringOrder numbers the slots from 1, so 1 is subtracted to get the child index. The
        // renderer sits on the slot's first child.
        const int slot = Game::BouquetLayout::ColouringOrder[j];
        EXPECT_EQ(bouquet->m_FlowerRatioList[j].get(),
                  flower.child(std::size_t(slot - 1))->child(0)->getComponent<eng::MeshRenderer>())
            << j;
    }
    EXPECT_NEAR(flower.localPosition().y, -0.125f, 1e-6f);
    test::expectNear(bouquet->m_Bouquet->localScale(), eng::Vec3(0.5f), 1e-6f);
    // The bands take the kinds' display colours: red dahlia (Red), yellow dahlia (Orange).
    EXPECT_EQ(bouquet->m_BouquetMat->getColor("_AddColor1"), w.ope->FlowerColors[0]);
    EXPECT_EQ(bouquet->m_BouquetMat->getColor("_AddColor2"), w.ope->FlowerColors[2]);
    EXPECT_TRUE(bouquet->m_IsUpdate);
    EXPECT_EQ(bouquet->IsExistFlowerId(2), 1);
    EXPECT_EQ(bouquet->IsExistFlowerId(3), -1);
}

TEST_F(GmBouquetCtrl2Test, TotalsShowThatManySlotsAndWidenTheWrappingUpToTwenty) {
    struct Case {
        int total;
        int slots;
        float wrapX;   // wrapping x and z scale after 0.25 s
        float flowerY; // "Flower"'s height
    };
    // The wrapping scale is 0.6 + 0.4 x total / 20 and the height is -0.125 + 0.125 x total / 20,
    // both with the total cut at 20. For 10 that gives 0.8 and -0.0625. The slots have their own
    // limit of 27, so 27 and 40 look the same.
    for (const Case& c : {Case{1, 1, 0.62f, -0.11875f}, Case{10, 10, 0.8f, -0.0625f}, Case{20, 20, 1.f, 0.f},
                          Case{27, 27, 1.f, 0.f}, Case{40, 27, 1.f, 0.f}, Case{0, 0, 0.6f, -0.125f}}) {
        SCOPED_TRACE(c.total);
        bouquet->SetProcFlowerUpdate(c.total, {c.total, 0, 0, 0});
        w.world.stepFrames(15);
        EXPECT_EQ(ActiveSlots(*bouquet), c.slots);
        test::expectNear(bouquet->m_Bouquet->localScale(), eng::Vec3(c.wrapX, 1, c.wrapX), 1e-5f);
        EXPECT_NEAR(bouquet->m_flowerPT->localPosition().y, c.flowerY, 1e-5f);
        EXPECT_FALSE(bouquet->m_ProcRoutine.isRunning());
    }
}

TEST_F(GmBouquetCtrl2Test, TheWrappingMovesFromWhereItIsOverAQuarterSecond) {
    bouquet->SetProcFlowerUpdate(20, {20, 0, 0, 0});
    // The first step runs at once: 1/15 of the way from 0.5 to 1.
    EXPECT_NEAR(bouquet->m_Bouquet->localScale().x, 0.5f + 0.5f / 15, 1e-5f);
    w.world.stepFrames(6);
    // A new count restarts from the current scale towards the new target.
    const float now = bouquet->m_Bouquet->localScale().x;
    // The new target must replace the movement still in progress; if both went on, they would
    // write different scales in the same frame.
    bouquet->SetProcFlowerUpdate(0, {0, 0, 0, 0});
    EXPECT_NEAR(bouquet->m_Bouquet->localScale().x, now + (0.6f - now) / 15, 1e-5f);
    // With the step that ran at once this makes 14 of 15, so the routine is still running and the
    // next frame ends it.
    w.world.stepFrames(13);
    EXPECT_TRUE(bouquet->m_ProcRoutine.isRunning());
    w.world.stepFrames(1);
    EXPECT_FALSE(bouquet->m_ProcRoutine.isRunning());
    EXPECT_NEAR(bouquet->m_Bouquet->localScale().x, 0.6f, 1e-6f);
}

TEST_F(GmBouquetCtrl2Test, HeadsTakeTheKindsInTheHeldProportionsEarlierKindsFirst) {
    struct Case {
        std::vector<Game::FlowerData> recipe;
        int total;
        std::array<int, 4> counts;
        std::vector<int> heads;  // kind of each renderer in colouring order, as runs (kind, count)...
    };
    auto runs = [](std::initializer_list<std::pair<int, int>> rs) {
        std::vector<int> out;
        for (auto [kind, n] : rs) out.insert(out.end(), std::size_t(n), kind);
        return out;
    };
    // A kind takes heads while the number it has is below its share x 27, which rounds its part
    // up. Later kinds get what remains: in the last case 15 of 60 is 6.75, so 7 heads, and the
    // second kind gets 20 although its share is 20.25.
    const Case cases[] = {
        // 0.75 x 27 = 20.25 admits counts 0..20: 21 heads, the other 6 to the second kind.
        {{Kind(0, 5), Kind(2, 5)}, 4, {3, 1, 0, 0}, runs({{0, 21}, {2, 6}})},
        {{Kind(1, 10)}, 5, {5, 0, 0, 0}, runs({{1, 27}})},
        // Equal thirds: 9 each, in list order.
        {{Kind(3, 4), Kind(0, 3), Kind(2, 3)}, 3, {1, 1, 1, 0}, runs({{3, 9}, {0, 9}, {2, 9}})},
        // More than 27 flowers: the shares still split the 27 heads.
        {{Kind(0, 5), Kind(2, 5)}, 60, {15, 45, 0, 0}, runs({{0, 7}, {2, 20}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // The recipe is fixed by the set-up, so each case gets a bouquet of its own.
        GmBouquetCtrl2* b = w.carried(c.recipe);
        b->SetProcFlowerUpdate(c.total, c.counts);
        EXPECT_EQ(bouquettest::HeadKinds(b->m_FlowerRatioList, *w.ope), c.heads);
    }
}

TEST_F(GmBouquetCtrl2Test, BandsAreCumulativeSharesOfTheWrappingFromItsLeftEdge) {
    bouquet->SetProcFlowerUpdate(4, {3, 1, 0, 0});
    w.world.stepFrames(15);
    bouquet->UpdateBouquet();
    // Held turned round, the left edge is the viewer's left (smaller world x).
    ASSERT_LT(LeftX(), bouquet->m_BouquetRight->position().x);
    // The shares are 3/4 and 1/4, so the running sums are 0.75 and 1. The two kinds without
    // flowers keep the sum 1 but are moved 50 widths to the left, where they colour nothing.
    const float a = LeftX(), wd = Width();
    const auto limits = Limits(*bouquet->m_BouquetMat);
    EXPECT_NEAR(limits[0], a + 0.75f * wd, 1e-5f);
    EXPECT_NEAR(limits[1], a + wd, 1e-5f);
    EXPECT_NEAR(limits[2], a + wd - 50 * wd, 1e-4f);
    EXPECT_NEAR(limits[3], a + wd - 50 * wd, 1e-4f);

    // One kind only: the others are pushed far left of the edge.
    bouquet->SetProcFlowerUpdate(5, {5, 0, 0, 0});
    bouquet->UpdateBouquet();
    const auto one = Limits(*bouquet->m_BouquetMat);
    EXPECT_NEAR(one[0], LeftX() + Width(), 1e-5f);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(one[std::size_t(i)], LeftX() + Width() - 50 * Width(), 1e-4f) << i;

    // The bands follow the bouquet when it moves (the runner's hand).
    bouquet->object().translate({2, 0, 0});
    // The limits are world positions, so a move of 2 adds 2 to them, but only once they are
    // written again.
    bouquet->UpdateBouquet();
    EXPECT_NEAR(Limits(*bouquet->m_BouquetMat)[0], one[0] + 2, 1e-5f);
}

TEST_F(GmBouquetCtrl2Test, AnEmptyBouquetShowsNoHeadsAndNoBands) {
    // The bouquet is filled first so that the zero count has something to clear; a new bouquet
    // would show no heads anyway.
    bouquet->SetProcFlowerUpdate(6, {4, 2, 0, 0});
    bouquet->SetProcFlowerUpdate(0, {0, 0, 0, 0});
    bouquet->UpdateBouquet();
    EXPECT_EQ(ActiveSlots(*bouquet), 0);
    for (float limit : Limits(*bouquet->m_BouquetMat)) {
        // With a total of 0 the shares must not come from 0 / 0, as the NaN would spread into the
        // limits.
        EXPECT_FALSE(std::isnan(limit));
        EXPECT_LT(limit, LeftX() - 40 * Width());
    }
}

TEST_F(GmBouquetCtrl2Test, RankSizeReachesItsScaleAfterAQuarterSecondAndKeepsTheBandsOnTheWrapping) {
    bouquet->SetProcFlowerUpdate(4, {3, 1, 0, 0});
    // The scale is 1.334 for rank 0, 1.534 for rank 1 and 1.734 for rank 2, so this grows by 0.4
    // in 15 steps.
    bouquet->SetProcBouquetSize(2);
    // The first of 15 steps ran at once.
    EXPECT_NEAR(bouquet->object().localScale().x, 1.334f + 0.4f / 15, 1e-5f);
    w.world.stepFrames(13);
    EXPECT_LT(bouquet->object().localScale().x, 1.734f - 1e-3f);
    w.world.stepFrames(1);  // 15 frames: 0.25 s
    test::expectNear(bouquet->object().localScale(), eng::Vec3(1.734f), 1e-5f);
    // The test has not called UpdateBouquet here, so the frames of the size change must have
    // rewritten the limits themselves. Otherwise the bands would stay where the smaller wrapping
    // was.
    EXPECT_NEAR(Limits(*bouquet->m_BouquetMat)[0], LeftX() + 0.75f * Width(), 1e-5f);
    w.world.stepFrames(3);
    test::expectNear(bouquet->object().localScale(), eng::Vec3(1.734f), 1e-5f);

    // Down to rank 0 again, and two at once: the one started last writes last.
    bouquet->SetProcBouquetSize(3);
    bouquet->SetProcBouquetSize(0);
    w.world.stepFrames(15);
    test::expectNear(bouquet->object().localScale(), eng::Vec3(1.334f), 1e-5f);
}

TEST_F(GmBouquetCtrl2Test, AtTheGoalTheBandsAreClearedAndStayFrozen) {
    bouquet->SetProcFlowerUpdate(4, {3, 1, 0, 0});
    bouquet->UpdateBouquet();
    bouquet->SetProcGoal();
    // Cleared limits are the fixed position -50, not 50 widths from the left edge, so they do not
    // depend on where the bouquet is.
    const std::array<float, 4> cleared{-50, -50, -50, -50};
    EXPECT_EQ(Limits(*bouquet->m_BouquetMat), cleared);
    bouquet->object().translate({1, 0, 0});
    // A size change normally rewrites the limits, so it is started here to show that the freeze
    // holds against it as well as against a direct update.
    bouquet->SetProcBouquetSize(3);
    w.world.stepFrames(20);
    bouquet->UpdateBouquet();
    EXPECT_EQ(Limits(*bouquet->m_BouquetMat), cleared);
}

TEST_F(GmBouquetCtrl2Test, AnInactiveBouquetIgnoresCounts) {
    bouquet->object().setActive(false);
    bouquet->SetProcFlowerUpdate(8, {8, 0, 0, 0});
    // Activating the bouquet again must not apply the earlier count: it was dropped, not kept for
    // later.
    bouquet->object().setActive(true);
    EXPECT_EQ(ActiveSlots(*bouquet), 0);
    EXPECT_EQ(bouquet->m_BouquetRatioList, (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(GmBouquetCtrl2Test, TheRunnerCarriesItOnItsBouquetTurnedRound) {
    const eng::SceneObject* tpl = w.world.resources().loadTemplate("Prefab/Human/Human_Boy_001");
    ASSERT_NE(tpl, nullptr);
    eng::SceneObject* runner = w.world.instantiate(*tpl, w.setRoot);
    eng::SceneObject* held = runner->find("Bouquet_001");
    ASSERT_NE(held, nullptr);
    auto* ctrl = held->getComponent<GmBouquetCtrl2>();
    ASSERT_NE(ctrl, nullptr);
    ctrl->SetInfo({Kind(0, 10)});
    // In the runner's hands the bouquet is turned so that its left marker has the smaller x, which
    // the band limits count from.
    EXPECT_LT(ctrl->m_BouquetLeft->position().x, ctrl->m_BouquetRight->position().x);
    test::expectNear(held->localScale(), eng::Vec3(1.334f), 1e-5f);
}

TEST(GmBouquetCtrl2TemplateTest, MissingChildrenAreLoggedAndTheBouquetDoesNothing) {
    bouquettest::BouquetWorld w;
    eng::SceneObject* bare = w.world.createObject("Bouquet_001", w.setRoot);
    auto* b = bare->addComponent<GmBouquetCtrl2>();
    // The capture starts after the component is added, so the two lines must come from SetInfo.
    eng::LogCapture log;
    b->SetInfo({Kind(0, 10)});
    EXPECT_TRUE(log.contains("\"Bouquet_001\" has no child \"Flower\""));
    EXPECT_TRUE(log.contains("\"Bouquet_001\" has no child \"bouquet\""));
    b->SetProcFlowerUpdate(3, {3, 0, 0, 0});
    b->SetProcBouquetSize(1);
    w.world.stepFrames(20);
    b->UpdateBouquet();
    b->SetProcGoal();
    // The size change needs only the bouquet's own object, so it still reaches rank 1 without the
    // missing children.
    test::expectNear(bare->localScale(), eng::Vec3(1.534f), 1e-5f);
}
