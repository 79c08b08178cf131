// The first-play hint: only the first attempt of the first stage shows it, and only until it
// has been played once; the finger goes at the first drag, the mix line after a few seconds.
#include "menu/FirstPlayHint.h"

#include <gtest/gtest.h>

#include "app/SaveDataManager.h"
#include "game/flow/GmObjOpe.h"
#include "game/player/GamePlayerCtrl.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

TEST(FirstPlayHintTest, DueOnTheFirstStageUntilPlayed) {
    struct Case {
        int stageNo;
        bool shown, due;
    };
    for (Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}, Case{29, false, false}})
        EXPECT_EQ(FirstPlayHint::IsDue(c.stageNo, c.shown), c.due) << "stage index " << c.stageNo << ", shown " << c.shown;
}

struct HintWorld : flowtest::GameWorld {
    HintWorld() { AppCommon::SetIsFirstPlayHintShown(false); }
    ~HintWorld() { AppCommon::SetIsFirstPlayHintShown(false); }
    FirstPlayHint* hint() const { return world.findFirst<FirstPlayHint>(); }
    bool playing() const { return op() && op()->m_IsGame; }
};

TEST(FirstPlayHintTest, FirstAttemptShowsItUntilTheFirstDragAndTheRetryDoesNot) {
    HintWorld g;
    g.openMainGameToTitle();
    FirstPlayHint* hint = g.hint();
    ASSERT_NE(hint, nullptr) << "the title overlay carries the hint";
    EXPECT_FALSE(hint->IsShowing()) << "nothing over the title itself";

    g.tap();
    EXPECT_TRUE(hint->IsMixLineShown()) << "the line about the top bar from the title tap on";
    EXPECT_FALSE(hint->IsFingerShown()) << "no finger before the runner can be steered";
    EXPECT_TRUE(AppCommon::IsFirstPlayHintShown()) << "this attempt plays it";

    ASSERT_TRUE(g.reach([&] { return g.playing(); }, 600));
    g.world.step();
    EXPECT_TRUE(hint->IsFingerShown());
    // A touch that barely moves is no drag yet; one across the lane line is.
    g.world.input().fingerDown(0, {270, 300});
    g.world.stepFrames(2);
    g.world.input().fingerMove(0, {275, 300});
    g.world.stepFrames(2);
    EXPECT_TRUE(hint->IsFingerShown());
    g.world.input().fingerMove(0, {340, 300});
    g.world.stepFrames(2);
    EXPECT_FALSE(hint->IsFingerShown()) << "the first drag ends the finger";
    g.world.input().fingerUp(0);
    ASSERT_TRUE(g.reach([&] { return !hint->IsShowing(); }, int(FirstPlayHint::MixLineTime * 60) + 10));
    EXPECT_FALSE(hint->IsMixLineShown());

    // A fall: the retry begins at the title again; the save written on the way keeps the flag.
    g.op()->SetGameOver();
    ASSERT_TRUE(g.reach([&] { return g.op()->m_IsEndWait; }, 120));
    g.op()->ClickNextButton_SetEnd();
    ASSERT_TRUE(g.reach([&] { return g.inTitleWait(); }, 600));
    EXPECT_TRUE(SaveDataManager::Data().m_IsFirstPlayHintShown) << "the next save writes it";
    g.tap();
    ASSERT_TRUE(g.reach([&] { return g.playing(); }, 600));
    g.world.stepFrames(10);
    EXPECT_FALSE(hint->IsShowing()) << "the second attempt of the first stage has no hint";
}

TEST(FirstPlayHintTest, TheGoalTakesTheFingerAwayFromAPlayerWhoNeverDragged) {
    HintWorld g;
    g.openMainGameToTitle();
    g.tap();
    ASSERT_TRUE(g.reach([&] { return g.playing(); }, 600));
    g.world.step();
    ASSERT_TRUE(g.hint()->IsFingerShown());
    Game::GamePlayerCtrl* runner = g.op()->m_ObjOperator->GetPlayerCtrl();
    ASSERT_NE(runner, nullptr);
    // Play goes on through the proposal, but the runner is no longer steered.
    runner->ChangeActionProc(Game::GamePlayerCtrl::ActionProc::GoalIn);
    g.world.step();
    EXPECT_TRUE(g.playing());
    EXPECT_FALSE(g.hint()->IsFingerShown()) << "no DRAG TO STEER over the proposal";
    EXPECT_FALSE(g.hint()->IsShowing());
}

TEST(FirstPlayHintTest, NoHintOnceSavedAsPlayedOrOnALaterStage) {
    struct Case {
        const char* what;
        int stageNo;
        bool shown;
    };
    for (Case c : {Case{"first stage, already played", 0, true}, Case{"stage 2 of an older save", 1, false}}) {
        SCOPED_TRACE(c.what);
        HintWorld g;
        AppCommon::m_StageNo = c.stageNo;
        AppCommon::SetIsFirstPlayHintShown(c.shown);
        g.openMainGameToTitle();
        ASSERT_NE(g.hint(), nullptr);
        g.tap();
        ASSERT_TRUE(g.reach([&] { return g.playing(); }, 600));
        g.world.stepFrames(2);
        EXPECT_FALSE(g.hint()->IsShowing());
        EXPECT_EQ(AppCommon::IsFirstPlayHintShown(), c.shown);
    }
}

}  // namespace
