// A runner template that lacks a child the runner needs: one log line at creation naming
// the runner and the child, and a whole attempt played without that piece.
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/stage/GmJumpSetCtrl.h"
#include "tests/game/player/PlayerTestWorld.h"

namespace {

using namespace playertest;

// One child to remove. The path and the log text are kept apart because they can differ: the hand
// is named in the log by its component, not by its path. The name becomes part of the test's name,
// so it must be unique and may hold only letters, digits and underscores.
struct MissingCase {
    const char* name;
    const char* path;  // the child taken out of the shipped template
    const char* said;  // what the log line names
};
// GoogleTest finds this by argument lookup and prints the case name on a failure. Without it the
// struct would be printed as raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingChildTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingChildTest, LoggedOnceAtCreationAndTheAttemptGoesOn) {
    const MissingCase c = GetParam();
    PlayerWorld w;
    // The callback changes the runner before his set-up looks for its children, which is why the
    // log line is already there when MakeRunner returns.
    GamePlayerCtrl* r = w.MakeRunner([&](eng::SceneObject& runner) {
        eng::SceneObject* child = runner.find(c.path);
        // A failed ASSERT inside a lambda leaves only the lambda. The test would then go on with a
        // complete runner and fail at the log count.
        ASSERT_NE(child, nullptr) << c.path;
        // Moving the child out of the runner's tree hides it from searches by path and by
        // component alike. Its own children go with it, so the Hand case takes DummyBouquet away
        // too.
        child->setParent(w.setRoot, true);
        child->setName("Removed");
        child->setActive(false);
    });
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(w.log.count(std::string("the runner template \"Player\" has no ") + c.said), 1) << c.path;

    // Pose, start, steering, a flower, a hit, a jump, the goal and its result.
    r->SetFlowerDataList(TwoKinds());
    r->SetStartInfo();
    r->SetStart();
    r->SetTouchBegin();
    r->SetTouchStationaryAndMove(eng::Vec3(500, 900, 0), eng::Vec3(600, 900, 0));
    w.world.stepFrames(20);
    r->SetProcFlower(w.Flower(0, eng::Vec3(5, 0, 0)));
    // The one flower just picked up is lost again, since a hit takes up to three per kind. The
    // counting must work even when there is no bouquet to show it.
    r->SetProcGimmick(w.Tagged("Gimmick", eng::Vec3(5, 0, 0)));
    EXPECT_EQ(r->GetTotalGetFlowerNum(), 0);
    w.world.stepFrames(80);
    eng::SceneObject* stand = w.world.createObject("JumpSet", w.setRoot);
    // The distance is set on the stand before ProcJump, which receives only the trigger below it.
    stand->addComponent<Game::GmJumpSetCtrl>()->SetJumpDist(2);
    r->ProcJump(w.Tagged("Jump", r->object().position(), stand));
    w.world.stepFrames(60);
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    // The goal is placed relative to the runner, so the test need not know how far he has come by
    // now.
    eng::SceneObject* goal = w.Goal(r->object().position().z + 6);
    r->ProcGoalIn(goal, false);
    // Waiting for either ending stops the loop early if the wrong one comes. If neither comes
    // within 900 frames, 15 s, the check below fails.
    w.world.stepUntil([&] { return w.ope->m_IsGameOver || w.ope->m_IsGameClear; }, 900);
    EXPECT_TRUE(w.ope->m_IsGameOver);  // one flower: refused
    EXPECT_EQ(w.log.count(std::string("has no ") + c.said), 1) << "said once, not again later";
}

INSTANTIATE_TEST_SUITE_P(
    Children, MissingChildTest,
    ::testing::Values(MissingCase{"Body", "Body", "child \"Body\""},
                      MissingCase{"PlHitCheck", "PlHitCheck", "child \"PlHitCheck\""},
                      MissingCase{"Bouquet", "Bouquet_001", "child \"Bouquet_001\""},
                      MissingCase{"Hand", "Body/ArmR/Elbow/Hand", "hand (a child with GmGetHand)"},
                      MissingCase{"DummyBouquet", "Body/ArmR/Elbow/Hand/DummyBouquet", "child \"DummyBouquet\""},
                      MissingCase{"SpotLight", "SpotLight_Bad", "child \"SpotLight_Bad\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateTest, ShippedRunnerIsCompleteAndHandsTheBouquetToTheHand) {
    PlayerWorld w;
    GamePlayerCtrl* r = w.MakeRunner();
    EXPECT_EQ(w.log.count("the runner template"), 0);
    ASSERT_NE(r->GetHitCtrl(), nullptr);
    EXPECT_EQ(r->GetHitCtrl()->m_ParentCtrl.get(), r);
    r->SetFlowerDataList(TwoKinds());
    r->SetStartInfo();
    // Both pointers are taken now because the bouquet later moves under the hand, where this path
    // would no longer find it.
    eng::SceneObject* bouquet = r->object().find("Bouquet_001");
    eng::SceneObject* dummy = r->object().find("Body/ArmR/Elbow/Hand/DummyBouquet");
    EXPECT_FALSE(bouquet->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_TRUE(r->object().find("Body/head1")->activeSelf());
    EXPECT_FALSE(r->object().find("Body/head")->activeSelf());
    ASSERT_NE(r->GetBouquetCtrl(), nullptr);
    // IsExistFlowerId returns the position in the stage's list, not a yes or no: flower id 1 is
    // the second entry.
    EXPECT_EQ(r->GetBouquetCtrl()->IsExistFlowerId(1), 1);

    r->SetStart();
    EXPECT_TRUE(bouquet->activeSelf());
    EXPECT_FALSE(dummy->activeSelf());
    EXPECT_TRUE(r->object().find("Body/head")->activeSelf());
    EXPECT_EQ(r->GetActionProc(), Action::Run);
    EXPECT_TRUE(r->GetAnimator()->getBool("isRun"));
    // 11 frames are about 0.183 s, just short of the 0.2 s at which the bouquet changes its
    // parent.
    w.world.stepFrames(11);
    EXPECT_EQ(bouquet->parent(), &r->object());
    w.world.step();  // 0.2 s: into the hand, where it stood
    EXPECT_EQ(bouquet->parent(), r->object().find("Body/ArmR/Elbow/Hand"));
}

}  // namespace

namespace {

TEST(TemplateTest, GoalWithoutItsGirlIsSaidOnceAtTheStageSetUp) {
    playertest::PlayerWorld w;
    eng::SceneObject* goal = w.Goal(20);  // the course is built before the runner's set-up
    // Renaming is enough to make the girl missing, as she is looked up by name. It has to happen
    // before SetStartInfo, after which the line is expected.
    goal->find("Girl")->setName("Someone");
    playertest::GamePlayerCtrl* r = w.MakeRunner();
    r->SetFlowerDataList(playertest::TwoKinds());
    r->SetStartInfo();
    const char* said = "the goal \"Goal\" has no child \"Girl\"";
    EXPECT_EQ(w.log.count(said), 1);
    r->SetStart();
    r->ProcGoalIn(goal, false);
    w.world.stepUntil([&] { return w.ope->m_IsGameOver || w.ope->m_IsGameClear; }, 900);
    EXPECT_TRUE(w.ope->m_IsGameOver);  // nothing held: refused
    // Reaching the goal needs the girl again, yet the count must not grow.
    EXPECT_EQ(w.log.count(said), 1);
}

}  // namespace
