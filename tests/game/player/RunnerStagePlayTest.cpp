// Stage 1 with the shipped assets, played headless through the real game flow: the title tap
// with a finger that stays down, steering by moving that finger, the course's flowers and
// signboard, the goal and the proposal, the result, and the next attempt with a new runner.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/flow/GmObjOpe.h"
#include "game/player/GameParticleGenerator.h"
#include "game/player/GamePlayerCtrl.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using Game::GamePlayerCtrl;
using Action = GamePlayerCtrl::ActionProc;

// Pixels a finger travels on the 540-wide window for the runner to cross `units`.
float Pixels(float units, int screenWidth) { return units / 6.75f * 0.99f * float(screenWidth); }

TEST(RunnerStagePlayTest, HeldTouchPlaysStageOneToItsResultAndTheNextAttemptStartsClean) {
    flowtest::GameWorld g;
    Game::GameParticleGenerator::Setup(g.world.resources());
    g.openMainGameToTitle();
    const int width = g.world.screen().width;
    const eng::Vec2 down(float(width) / 2, 480);

    // The title tap, and the finger stays down.
    g.world.input().fingerDown(0, down);
    g.world.step();
    ASSERT_TRUE(g.reach([&] { return g.op()->m_IsGame; }, 600)) << "the stage never started";
    eng::Ref<GamePlayerCtrl> runner = Game::MainGameTestStaticInfo::GetPlayerCtrl();
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->GetActionProc(), Action::Run);
    const float startZ = runner->object().position().z;

    // Over to the right lane and back, by moving the finger once the held press is taken
    // as the touch start (in the first frame of play).
    g.world.step();
    g.world.input().fingerMove(0, down + eng::Vec2(Pixels(1.6f, width), 0));
    g.world.stepFrames(20);
    EXPECT_NEAR(runner->object().position().x, 1.6f, 0.01f);
    EXPECT_GT(runner->object().position().z, startZ);
    // Right back onto the start is within the dead zone and moves nothing; a pixel beside it
    // brings him back to the middle.
    g.world.input().fingerMove(0, down + eng::Vec2(1, 0));
    g.world.stepFrames(20);
    EXPECT_NEAR(runner->object().position().x, 6.75f / (0.99f * float(width)), 0.01f);

    // Down the middle lane to the goal, the finger still held.
    // The signboard in the middle lane costs him flowers and slows him down on the way.
    bool hit = false;
    ASSERT_TRUE(g.reach([&] {
        hit = hit || runner->GetActionProc() == Action::Damage;
        return runner->GetActionProc() == Action::None;
    }, 60 * 60)) << "never reached the goal";
    EXPECT_TRUE(hit);
    EXPECT_GT(runner->GetTotalGetFlowerNum(), 0);
    EXPECT_GT(runner->GetFlowerNum()[0], 0);
    EXPECT_GT(runner->GetFlowerNum()[1], 0);
    ASSERT_TRUE(g.reach([&] { return g.op()->m_IsGameClear || g.op()->m_IsGameOver; }, 60 * 20)) << "no result";
    EXPECT_TRUE(runner->IsGoalSequenceEnded());
    const bool cleared = g.op()->m_IsGameClear;
    EXPECT_EQ(cleared, runner->GetGoalPoint() >= 60);

    // The result button: the stage is torn down behind the cover and built again.
    g.world.input().fingerUp(0);
    g.world.step();
    g.op()->ClickNextButton_SetEnd();
    ASSERT_TRUE(g.reach([&] { return g.inTitleWait(); }, 240));
    EXPECT_FALSE(runner) << "the first runner is gone";
    GamePlayerCtrl* next = Game::MainGameTestStaticInfo::GetPlayerCtrl();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTotalGetFlowerNum(), 0);
    EXPECT_EQ(next->GetFlowerNum(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(next->GetPresentList().empty());
    EXPECT_EQ(next->GetActionProc(), Action::None);
    EXPECT_NEAR(next->object().position().z, -7.5f, 1e-5);
    EXPECT_EQ(g.op()->GetStageListNo(false), cleared ? 1 : 0);

    // And it runs again from the next tap.
    g.tap();
    ASSERT_TRUE(g.reach([&] { return g.op()->m_IsGame; }, 600));
    EXPECT_EQ(next->GetActionProc(), Action::Run);
}

}  // namespace
