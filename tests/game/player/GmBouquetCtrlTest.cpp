/*
 * Checks how a bouquet with 31 flower heads fills up and grows as its level rises. Each test
 * builds its own Rig, whose SetInfo call puts the bouquet in its start state, and may then call
 * SetProcFlowerUpdate. Heads switch on at once, while scales and positions are read after 15
 * frames, when the growth has finished.
 */
#include "game/player/GmBouquetCtrl.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

using Game::GmBouquetCtrl;

struct Rig {
    eng::World world;
    // Must stay below world: members are initialized in declaration order, and this one calls into
    // it.
    eng::SceneObject* bouquet = world.createObject("Bouquet");
    GmBouquetCtrl* ctrl = nullptr;
    Rig() {
        for (int i = 0; i < 31; ++i) world.createObject("Head" + std::to_string(i), bouquet);
        ctrl = bouquet->addComponent<GmBouquetCtrl>();
        world.step();
        ctrl->SetInfo(2);
    }
    int shown() const {
        int n = 0;
        for (const auto& c : bouquet->children()) n += c->activeSelf();
        return n;
    }
};

TEST(GmBouquetCtrlTest, SetInfoHidesTheHeadsAndSetsTheStartScales) {
    Rig r;
    EXPECT_EQ(r.ctrl->GetFlowerId(), 2);
    EXPECT_EQ(r.shown(), 0);
    EXPECT_EQ(r.bouquet->localScale(), eng::Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(r.bouquet->child(5)->localScale(), eng::Vec3(1.5f, 1.5f, 1.5f));
}

TEST(GmBouquetCtrlTest, EachLevelShowsItsHeadsAndGrowsInAQuarterSecond) {
    struct Case {
        int level, heads;
        eng::Vec3 childPos;
        float childScale, ownScale;
    };
    // The pose goes level/3 of the way from start to full: level 1 takes the heads from 1.5 to 1.5
    // - 0.5/3 = 1.333 and the bouquet from 0.5 to 0.667.
    for (const Case& c : {Case{0, 1, {0, -0.01f, -0.01f}, 1.5f, 0.5f}, Case{1, 11, {0, -0.01f * 2 / 3, -0.01f * 2 / 3}, 1.5f - 0.5f / 3, 0.5f + 0.5f / 3},
                          Case{3, 31, {0, 0, 0}, 1.f, 1.f}}) {
        SCOPED_TRACE(c.level);
        Rig r;
        r.ctrl->SetProcFlowerUpdate(c.level);
        EXPECT_EQ(r.shown(), c.heads);
        r.world.stepFrames(15);
        EXPECT_NEAR(r.bouquet->localScale().x, c.ownScale, 1e-4);
        for (int i : {0, 10, 30}) {
            EXPECT_NEAR(glm::length(r.bouquet->child(std::size_t(i))->localPosition() - c.childPos), 0.f, 1e-5);
            EXPECT_NEAR(r.bouquet->child(std::size_t(i))->localScale().x, c.childScale, 1e-4);
        }
    }
}

TEST(GmBouquetCtrlTest, AHiddenBouquetIgnoresLevelChanges) {
    Rig r;
    r.bouquet->setActive(false);
    r.ctrl->SetProcFlowerUpdate(3);
    EXPECT_EQ(r.shown(), 0);
}

}  // namespace
