// The goal: walk-in to the girl, the proposal, the score with its cap and presents, and the
// three outcomes with their waits, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/player/GmGirlCtrl.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;
using PtNo = Game::GameParticleGenerator::PtNo;

// Frames after the goal contact (frame 0): the walk-in ends in frame 89, then 1 frame, 0.25,
// 1, 0.4, 0.25, 0.5 and 0.7 s bring the score's last update to frame 276; 0.2 s per present
// and 0.5 s more bring the result.
constexpr int ArrivalFrame = 90;
// Frame 276 plus 0.5 s is 276 + 30 = 306. One present adds 0.2 s, 12 frames, which gives the 318
// below.
constexpr int ResultFrameWithoutPresents = 306;
constexpr int ResultFrameWithOnePresent = 318;

// Sets up a run just short of the goal. The pick-ups come before the contact so that they count
// for the score, and the pointers refer to objects that belong to w.
struct GoalRun {
    explicit GoalRun(int red, int pink) {
        r = w.RunningRunner(eng::Vec3(0.6f, 0, 14.5f));
        w.PickUp(0, red);
        w.PickUp(1, pink);
        goal = w.Goal(20);
        girl = goal->find("Girl");
    }
    // Enters the trigger by hand, without a step of the world, so this call is frame 0 and the
    // first step after it is frame 1.
    void ReachGoal() { r->GetHitCtrl()->Enter(*goal->find("GoalCheck")); }
    // Reads the face's own flag and not its parents'. The result of find is used unchecked, so the
    // named face must exist under Body.
    bool Face(eng::SceneObject* who, const char* face) const { return who->find(std::string("Body/") + face)->activeSelf(); }

    PlayerWorld w;
    GamePlayerCtrl* r = nullptr;
    eng::SceneObject* goal = nullptr;
    eng::SceneObject* girl = nullptr;
};

TEST(GoalTest, WalkInStopsBeforeTheGirlAndGreatSuccessClearsAfterFourSeconds) {
    GoalRun g(20, 20);  // 90 points, capped to 80 under 60 flowers
    ASSERT_NE(g.girl, nullptr);
    ASSERT_NE(g.girl->getComponent<Game::GmGirlCtrl>(), nullptr);
    g.ReachGoal();
    EXPECT_EQ(g.r->GetActionProc(), Action::None);
    EXPECT_EQ(g.r->GetAnimId(), Anim::isGoalRunStop);
    EXPECT_EQ(g.r->object().getComponent<eng::Rigidbody>()->constraints(), eng::RigidbodyConstraints::FreezeAll);

    // The stop is 2.1 short of the girl along z and level with her in x, so the walk-in also has
    // to close his sideways offset from 0.6.
    const eng::Vec3 stop = g.girl->position() - eng::Vec3(0, 0, 2.1f);
    g.w.world.stepFrames(ArrivalFrame - 1);
    EXPECT_NEAR(g.r->object().position().x, stop.x, 1e-4);
    EXPECT_NEAR(g.r->object().position().z, stop.z, 1e-4);
    EXPECT_TRUE(g.Face(&g.r->object(), "head"));
    eng::SceneObject* goalLight = g.r->object().find("GoalLight");
    ASSERT_NE(goalLight, nullptr);
    EXPECT_FALSE(goalLight->activeSelf()) << "no extra light while he runs";
    g.w.world.step();  // arrival
    EXPECT_TRUE(goalLight->activeSelf()) << "the shots that face him light his front";
    EXPECT_TRUE(g.Face(&g.r->object(), "head2"));
    EXPECT_FALSE(g.Face(&g.r->object(), "head"));

    g.w.world.stepFrames(15);  // 0.25 s later: the proposal
    EXPECT_EQ(g.r->GetAnimId(), Anim::isPropose);
    EXPECT_TRUE(g.Face(g.girl, "head1"));
    EXPECT_EQ(g.girl->getComponent<eng::Animator>()->currentState(), "Propose");

    // 306 - 90 - 15 = 201 steps, counted on from frame 105, end exactly on the result frame.
    g.w.world.stepFrames(ResultFrameWithoutPresents - ArrivalFrame - 15);
    EXPECT_EQ(g.r->GetGoalPoint(), 80);
    EXPECT_EQ(g.r->GetAnimId(), Anim::None);
    EXPECT_EQ(g.r->GetAnimator()->currentState(), "ProposeGreatSuccess");
    EXPECT_EQ(g.girl->getComponent<eng::Animator>()->currentState(), "ProposeGreatSuccess");
    EXPECT_TRUE(g.Face(g.girl, "head2"));

    // 239 steps are one short of 4 s. Checking on both sides of the last step pins the clear and
    // the confetti to frame 240 after the result.
    g.w.world.stepFrames(239);
    EXPECT_FALSE(g.w.ope->m_IsGameClear);
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Teap), 0);
    g.w.world.step();  // 4 s after the result
    EXPECT_TRUE(g.w.ope->m_IsGameClear);
    EXPECT_FALSE(g.w.ope->m_IsGameOver);
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Teap), 2);
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Loop), 0);
}

// The present counts after the cap: 90 becomes 80, then 80 - 5 = 75, which falls below the 80 that
// a great success needs.
TEST(GoalTest, BadPresentTurnsGreatSuccessIntoSuccess) {
    GoalRun g(20, 20);
    g.w.Present(false);
    g.ReachGoal();
    g.w.world.stepFrames(ResultFrameWithOnePresent);
    EXPECT_EQ(g.r->GetGoalPoint(), 75);
    EXPECT_EQ(g.r->GetAnimator()->currentState(), "ProposeSuccess");
    EXPECT_TRUE(g.Face(g.girl, "head"));
    g.w.world.stepFrames(240);
    EXPECT_TRUE(g.w.ope->m_IsGameClear);
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Teap), 0);
}

// 60 flowers give 20 + 30 + 30 + 20 = 100 and the cap takes nothing off. The good present adds 10.
TEST(GoalTest, HundredOrMoreAddsTheConfettiLoop) {
    GoalRun g(30, 30);  // 100 points
    g.w.Present(true);
    g.ReachGoal();
    g.w.world.stepFrames(ResultFrameWithOnePresent + 240);
    EXPECT_EQ(g.r->GetGoalPoint(), 110);  // not clamped after the presents
    EXPECT_TRUE(g.w.ope->m_IsGameClear);
    // Twice the two bursts that a great success of 80 gets, and the loop comes on top.
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Teap), 4);
    EXPECT_EQ(g.w.Effects(PtNo::Confetti_Loop), 1);
}

// With 35 points, below the 60 of a success, the wait after the result has two halves of 120
// frames: the light changes at 2 s and the game ends at 4 s.
TEST(GoalTest, RefusalDarkensTheStageThenGameOver) {
    GoalRun g(2, 2);  // 80 points capped to 40, then a bad present: 35
    g.w.Present(false);
    g.ReachGoal();
    eng::SceneObject* spot = g.r->object().find("SpotLight_Bad");
    g.w.world.stepFrames(ResultFrameWithOnePresent);
    EXPECT_EQ(g.r->GetGoalPoint(), 35);
    EXPECT_EQ(g.r->GetAnimator()->currentState(), "ProposeFail");
    EXPECT_TRUE(g.Face(g.girl, "head3"));
    g.w.world.stepFrames(119);
    EXPECT_FALSE(spot->activeSelf());
    EXPECT_TRUE(g.r->object().find("GoalLight")->activeSelf());
    g.w.world.step();  // 2 s after the result
    // activeInHierarchy also needs each parent to be active, so this proves more than the spot's
    // own flag.
    EXPECT_TRUE(spot->activeInHierarchy());
    EXPECT_FALSE(g.r->object().find("GoalLight")->activeSelf()) << "the refusal is left to the cold spot";
    const eng::Light* light = spot->getComponentInChildren<eng::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->range(), 10);
    EXPECT_EQ(light->intensity(), 5);
    g.w.world.stepFrames(119);
    EXPECT_FALSE(g.w.ope->m_IsGameOver);
    g.w.world.step();
    EXPECT_TRUE(g.w.ope->m_IsGameOver);
    EXPECT_FALSE(g.w.ope->m_IsGameClear);
}

TEST(GoalTest, GoalWithoutTheGirlIsLoggedAndStillDecided) {
    GoalRun g(20, 20);
    // Renaming defeats the search by name while the object stays in the scene. It has to happen
    // before the contact, because the message is expected before a single step has run.
    g.girl->setName("Someone");
    g.ReachGoal();
    EXPECT_TRUE(g.w.log.contains("the goal \"Goal\" has no child \"Girl\""));
    // The timetable stays the one without presents: the result by frame 306 and the clear 240
    // frames later.
    g.w.world.stepFrames(ResultFrameWithoutPresents + 240);
    EXPECT_TRUE(g.w.ope->m_IsGameClear);
}

}  // namespace
