#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/GameGimmick4Ctrl.h"

using Game::GameGimmick4Ctrl;
using eng::SceneObject;

namespace {

struct Trap {
    eng::World world;
    SceneObject* parts = nullptr;
    GameGimmick4Ctrl* gimmick = nullptr;
    Trap() {
        SceneObject* root = world.createObject("Gimmick_004");
        parts = world.createObject("parts01", root);
        parts->setLocalPosition({0, -0.5f, 0});
        gimmick = root->addComponent<GameGimmick4Ctrl>();
    }
};

}  // namespace

TEST(GameGimmick4CtrlTest, SpikesShootUpHoldSinkAndRest) {
    // Frames of 1/16 s: up while the timer is below 0.2, switch once it exceeds 1.
    Trap trap;
    trap.gimmick->SetInfo();
    struct Row {
        int frame;
        float y;
        bool spike;
    };
    const Row rows[] = {
        {1, -0.6875f, true},     // 0.0625 / 0.2 of the way up
        {2, -0.375f, true},      //
        {3, -0.0625f, true},     // 0.1875: the last frame below 0.2
        {4, -0.0625f, true},     // 0.25: no more interpolation, held
        {16, -0.0625f, true},    // timer exactly 1: not beyond it
        {17, -0.0625f, false},   // 1.0625 > 1: rest phase, timer restarts at 0
        {18, -0.0625f / 0.75f, false},
        {28, -0.6875f / 0.75f, false},  // 0.6875: the last frame below 0.75
        {29, -0.6875f / 0.75f, false},  // held until the rest phase is over
        {34, -0.6875f / 0.75f, true},   // 1.0625 again: back to the spike phase
        {35, -0.6875f, true},
    };
    int frame = 0;
    for (const Row& r : rows) {
        while (frame < r.frame) {
            trap.world.step(0.0625f);
            ++frame;
        }
        EXPECT_FLOAT_EQ(trap.parts->localPosition().y, r.y) << "frame " << r.frame;
        EXPECT_EQ(trap.gimmick->IsSpike(), r.spike) << "frame " << r.frame;
    }
}

TEST(GameGimmick4CtrlTest, ALongFirstFrameSkipsTheRiseAndNothingMovesBeforeSetInfo) {
    Trap trap;
    trap.world.stepFrames(5);
    EXPECT_FLOAT_EQ(trap.parts->localPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(trap.gimmick->GetWaitTimer(), 0);

    trap.gimmick->SetInfo();
    trap.world.step(0.3f);
    EXPECT_FLOAT_EQ(trap.gimmick->GetWaitTimer(), 0.3f);
    EXPECT_FLOAT_EQ(trap.parts->localPosition().y, -0.5f);
    EXPECT_TRUE(trap.gimmick->IsSpike());
}

TEST(GameGimmick4CtrlTest, OneCycleTakesAboutTwoSeconds) {
    Trap trap;
    trap.gimmick->SetInfo();
    int switches = 0;
    bool last = true;
    for (int i = 0; i < 600; ++i) {  // 10 s at 60 frames a second
        trap.world.step();
        if (trap.gimmick->IsSpike() != last) ++switches;
        last = trap.gimmick->IsSpike();
        ASSERT_GE(trap.parts->localPosition().y, -1.f);
        ASSERT_LE(trap.parts->localPosition().y, 0.f);
    }
    EXPECT_NEAR(switches, 10, 1);  // two a cycle, a frame dropped at each switch
}
