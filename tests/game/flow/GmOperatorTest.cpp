/*
 * Runs the operator through the stage cycle in the main scene, frame by frame: title wait, tap,
 * start effect, play, result and back to the title. Tests reach the title first, then use the
 * fixture's helpers to enter play or leave a result, and compare the operator's flags, the
 * overlay, the stage number and the reported event strings. The expected frame counts are exact,
 * so a change to the length or order of a waiting step shows up here. A second, table-driven suite
 * needs no world: it sets the static stage list and number and asks a bare operator for the list
 * entry.
 */
#include "game/flow/GmOperator.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GmObjOpe.h"
#include "menu/MenuTitleOverRay.h"
#include "tests/game/flow/FlowTestWorld.h"

namespace {

using flowtest::GameWorld;
using Strings = std::vector<std::string>;

// Frames from the tap that ends the title wait to the frame play starts: the start effect
// waits 1 s (60 frames), the bouquet flies 0.5 s (30 frames, the first shared with the end of
// the wait), the cameras swing 0.4 s (24 frames), one more frame ends the effect, and the
// operator sees it in the next frame.
constexpr int StartEffectFrames = 60 + 29 + 24 + 1 + 1;

// Each test gets its own world. tapAndPlay expects an operator already waiting at the title, and
// resultTapToTitle one that is waiting on a result.
class GmOperatorTest : public ::testing::Test {
protected:
    // From the title wait: the tap, then the frames until play starts. Returns the frames
    // after the tap frame.
    int tapAndPlay() {
        // The finger stays down for one stepped frame, and the title ends in that frame; the count
        // starts with the frame after it. The limit of 600 lies far above the 115 and 125 frames
        // expected below and only stops a chain that never reaches play.
        g.world.input().fingerDown(0, {270, 480});
        g.world.step();
        EXPECT_FALSE(g.op()->m_IsTitleSceneActive);
        g.world.input().fingerUp(0);
        const int frames = g.world.stepUntil([this] { return g.op()->m_IsGame; }, 600);
        // A fatal assertion needs a void function, so a failure is only recorded here and the
        // frame count is still returned.
        EXPECT_TRUE(g.op()->m_IsGame) << "play did not start";
        return frames;
    }
    // From a result: tap the result button and step until the title shows again.
    void resultTapToTitle() {
        // The return to the title runs over later frames, hence the stepping. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        g.op()->ClickNextButton_SetEnd();
        ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120)) << "the title did not come back";
    }

    GameWorld g;
};

TEST_F(GmOperatorTest, BootBuildsShowsTheTitleAndHidesTheHudUntilTheTap) {
    g.openMainGameToTitle();
    Game::GmOperator* op = g.op();
    ASSERT_NE(op, nullptr);
    // One overlay is loaded, and it shows the stage number with two digits.
    EXPECT_EQ(g.overlayCount(), 1);
    EXPECT_EQ(g.overlayStageText(), "01");
    EXPECT_FALSE(op->m_IsGame);
    ASSERT_NE(op->m_ObjOperator, nullptr);
    ASSERT_NE(Game::MainGameTestStaticInfo::GetTitle(), nullptr);
    EXPECT_EQ(Game::MainGameTestStaticInfo::GetTitle()->m_Ope, op);
    // The in-game HUD is hidden under the overlay, and the debug panel is off.
    eng::SceneObject* appCanvas = op->GetAppCanvasTransform();
    ASSERT_NE(appCanvas, nullptr);
    // The HUD is hidden by disabling its Canvas component, while the debug panel is hidden through
    // its object's own active flag.
    EXPECT_FALSE(appCanvas->getComponent<eng::Canvas>()->enabled());
    EXPECT_FALSE(appCanvas->find("Debug")->activeSelf());
    EXPECT_NE(op->m_SetRoot, nullptr);
    // The Start event belongs to the beginning of play, so waiting at the title reports nothing.
    EXPECT_TRUE(g.events().empty());

    // The title waits as long as nobody touches the screen.
    g.world.stepFrames(30);
    EXPECT_TRUE(g.inTitleWait());
}

TEST_F(GmOperatorTest, StartEffectTakesItsFramesThenPlayStartsWithTheStartEvent) {
    g.openMainGameToTitle();
    // The first stage has no tutorial wait in front, so the count is the bare 60 + 29 + 24 + 1 + 1
    // = 115 frames.
    EXPECT_EQ(tapAndPlay(), StartEffectFrames);
    EXPECT_FALSE(g.overlayShown());
    EXPECT_TRUE(g.op()->GetAppCanvasTransform()->getComponent<eng::Canvas>()->enabled());
    EXPECT_EQ(g.events(), Strings({"Start Level_1"}));
}

TEST_F(GmOperatorTest, StartEffectReportsItsEndOneFrameBeforePlay) {
    g.openMainGameToTitle();
    g.world.input().fingerDown(0, {270, 480});
    g.world.step();
    g.world.input().fingerUp(0);
    Game::GmObjOpe* objOpe = g.op()->m_ObjOperator.get();
    // After 113 frames the effect is still running. Frame 114 ends it, and the operator notices
    // that in frame 115, where play starts.
    g.world.stepFrames(StartEffectFrames - 2);
    EXPECT_FALSE(objOpe->IsProcUpdate(Game::GmObjOpe::GmProcNo::StartEff));
    g.world.step();
    EXPECT_TRUE(objOpe->IsProcUpdate(Game::GmObjOpe::GmProcNo::StartEff));
    EXPECT_FALSE(g.op()->m_IsGame);
    g.world.step();
    EXPECT_TRUE(g.op()->m_IsGame);
}

TEST_F(GmOperatorTest, ClearAdvancesTheStageAfterReportingIt) {
    g.openMainGameToTitle();
    tapAndPlay();
    Game::GmOperator* op = g.op();
    // The flags, the event and the stage number all change inside this call; no frame is stepped
    // before the checks.
    op->SetGameClear(false, false);
    EXPECT_FALSE(op->m_IsGame);
    EXPECT_TRUE(op->m_IsEndWait);
    EXPECT_TRUE(op->m_IsGameClear);
    EXPECT_TRUE(op->m_IsReturnSceneTransition);
    // The event names the stage just played, while the stage number has already moved on to 2.
    // Advancing before reporting would give "Complete Level_2".
    EXPECT_EQ(g.events(), Strings({"Start Level_1", "Complete Level_1"}));
    EXPECT_EQ(AppCommon::GetStageNo(), 2);

    // A game over after the end changes nothing.
    op->SetGameOver();
    // Only the first end of a stage counts: the clear stands, and no Fail event joins the two
    // already reported.
    EXPECT_FALSE(op->m_IsGameOver);
    EXPECT_EQ(g.events().size(), 2u);

    // The result waits for its button.
    g.world.stepFrames(20);
    EXPECT_TRUE(op->m_IsEndWait);
    EXPECT_FALSE(g.overlayShown());

    // The way back clears the result flags and picks up the new number: stage 2 shows as "02" and
    // is list entry 1, because the list counts from 0.
    resultTapToTitle();
    EXPECT_FALSE(op->m_IsEndWait);
    EXPECT_FALSE(op->m_IsGameClear);
    EXPECT_FALSE(op->m_IsReturnSceneTransition);
    EXPECT_EQ(g.overlayStageText(), "02");
    EXPECT_EQ(op->GetStageListNo(false), 1);

    // From the second stage on the tutorial wait comes first: 0.1 s (6 frames) and three
    // frames, which the tutorial routine sees a frame later.
    EXPECT_EQ(tapAndPlay(), 6 + 3 + 1 + StartEffectFrames);
    EXPECT_EQ(g.events(), Strings({"Start Level_1", "Complete Level_1", "Start Level_2"}));
}

TEST_F(GmOperatorTest, GameOverReplaysTheSameStage) {
    g.openMainGameToTitle();
    tapAndPlay();
    Game::GmOperator* op = g.op();
    op->SetGameOver();
    EXPECT_FALSE(op->m_IsGame);
    EXPECT_TRUE(op->m_IsEndWait);
    EXPECT_TRUE(op->m_IsGameOver);
    // This call comes after the end has been taken, so it must not report a second failure.
    op->SetGameOver();
    g.world.step();
    EXPECT_EQ(g.events(), Strings({"Start Level_1", "Fail Level_1"}));
    // A failure leaves the stage number alone, so the title shows "01" again and the list entry
    // stays 0. The replay then reports a Start event of its own.
    EXPECT_EQ(AppCommon::GetStageNo(), 1);

    resultTapToTitle();
    EXPECT_FALSE(op->m_IsGameOver);
    EXPECT_EQ(g.overlayStageText(), "01");
    EXPECT_EQ(op->GetStageListNo(false), 0);
    tapAndPlay();
    EXPECT_EQ(g.events(), Strings({"Start Level_1", "Fail Level_1", "Start Level_1"}));
}

TEST_F(GmOperatorTest, GameOverWithWaitShowsTheResultAfterTheWait) {
    g.openMainGameToTitle();
    tapAndPlay();
    // Half a second is 30 frames. The end wait is set at once, but the failure is reported late:
    // after 29 frames the Start event still stands alone, and the 30th adds the Fail event.
    g.op()->SetGameOver_WaitTime(0.5f, true);
    EXPECT_TRUE(g.op()->m_IsEndWait);
    g.world.stepFrames(29);
    EXPECT_EQ(g.events().size(), 1u);
    g.world.step();
    EXPECT_EQ(g.events(), Strings({"Start Level_1", "Fail Level_1"}));
}

TEST_F(GmOperatorTest, ResultButtonOutsideAResultDoesNothing) {
    g.openMainGameToTitle();
    tapAndPlay();
    Game::GmOperator* op = g.op();
    op->ClickNextButton_SetEnd();  // during play
    EXPECT_TRUE(op->m_IsGame);

    op->SetGameClear(false, false);
    op->ClickNextButton_SetEnd();
    op->ClickNextButton_SetEnd();  // the second tap finds no result waiting
    ASSERT_TRUE(g.reach([&] { return g.inTitleWait(); }, 120));
    // Ten more frames give a second return time to show itself, if the extra tap had started one.
    // The stage number stays at 2, one step for one clear.
    g.world.stepFrames(10);
    EXPECT_TRUE(g.inTitleWait());
    EXPECT_EQ(AppCommon::GetStageNo(), 2);
}

TEST_F(GmOperatorTest, DebugPanelToggleAndEnd) {
    g.openMainGameToTitle();
    Game::GmOperator* op = g.op();
    eng::SceneObject* proc = op->GetAppCanvasTransform()->find("Debug/Proc");
    op->DebugSetDebugButtonChange();
    // The toggle switches the flag and the panel's object together.
    EXPECT_TRUE(op->m_IsDebugProc);
    EXPECT_TRUE(proc->activeSelf());
    op->DebugSetDebugButtonChange();
    EXPECT_FALSE(proc->activeSelf());
    // The panel is opened once more so that DebugSetEnd has something to close. Besides closing
    // it, that call also requests the return transition.
    op->DebugSetDebugButtonChange();
    op->DebugSetEnd();
    EXPECT_FALSE(op->m_IsDebugProc);
    EXPECT_FALSE(proc->activeSelf());
    EXPECT_TRUE(op->m_IsReturnSceneTransition);
}

TEST_F(GmOperatorTest, StageLightingDarkensAndResetRestores) {
    g.openMainGameToTitle();
    Game::GmOperator* op = g.op();
    eng::Camera* bg = Game::MainGameTestStaticInfo::GetStageBGCamera();
    ASSERT_NE(bg, nullptr);
    // This is the background colour from before any darkening, and each factor applies to it
    // rather than to the current colour. Rank 2 straight after the half therefore gives 0.6 of the
    // start value, not 0.5 * 0.6 = 0.3.
    const eng::Color start = op->m_StStageBGColor;
    op->SetStageLightBlack();
    EXPECT_FLOAT_EQ(bg->backgroundColor().g, start.g * 0.5f);
    EXPECT_FLOAT_EQ(bg->backgroundColor().a, start.a * 0.5f);
    EXPECT_FLOAT_EQ(g.world.renderSettings().ambientLight.r, 0.6f);
    op->SetStageLightBlackRank2(true);
    EXPECT_FLOAT_EQ(bg->backgroundColor().b, start.b * 0.6f);
    EXPECT_FLOAT_EQ(g.world.renderSettings().ambientLight.r, 0.7f);
    op->SetStageLightBlackRank2(false);
    EXPECT_EQ(bg->backgroundColor(), start);

    // The stage is left dark on purpose, with no restoring call. By the time the title shows
    // again, the cycle itself must have brought back the background colour and the white ambient
    // light.
    op->SetStageLightBlack();
    tapAndPlay();
    op->SetGameOver();
    resultTapToTitle();
    EXPECT_EQ(bg->backgroundColor(), start);
    EXPECT_EQ(g.world.renderSettings().ambientLight, eng::Color::white());
}

TEST_F(GmOperatorTest, StageCameraIsBlackOnlyWhileTheStageIsBuilt) {
    // Loading steps no frame, so the camera still has the colour stored in the scene when it is
    // read below.
    ASSERT_NE(g.world.sceneLoader().loadNow("MainGame", eng::LoadMode::Single), nullptr);
    eng::Camera* stage =
        g.world.findScene("MainGame")->findRoot("Root")->find("FrontRoot/StageCamera")->getComponent<eng::Camera>();
    const eng::Color own = stage->backgroundColor();
    // If the scene's own colour were black too, the later comparisons could not tell the two
    // states apart.
    ASSERT_NE(own, eng::Color(0, 0, 0, 1));
    g.world.step();
    EXPECT_EQ(stage->backgroundColor(), eng::Color(0, 0, 0, 1));
    ASSERT_TRUE(g.reach([this] { return g.inTitleWait(); }, 120));
    EXPECT_EQ(stage->backgroundColor(), own);
}

// --- stage choice ---

struct StageChoiceCase {
    // Number of entries the list is given; with 0 there is nothing to choose and the result is -1.
    int stageListSize;
    int stageNo;  // 1-based, as GetStageNo reports it
    // Lets a stage past 30 use its own entry if the list has one: of 31 entries, stage 31 then
    // gets index 30 instead of 10. Stage 32 has no entry of its own and falls back to the
    // repeating block, index 11.
    bool debugStage;
    int expected;
};

class GmOperatorStageChoiceTest : public ::testing::TestWithParam<StageChoiceCase> {};

TEST_P(GmOperatorStageChoiceTest, MapsTheStageNumberToAListEntry) {
    const StageChoiceCase c = GetParam();
    // The app state and the stage list are static and outlive a test, so both are reset before and
    // after each row. Otherwise one row's list length or debug switch would reach the next test.
    flowtest::resetAppState();
    Game::GD_StageList::Release();
    Game::GD_StageList::Setup();
    // Resizing must follow Setup, which provides the list; the row then runs with its own length,
    // however many stages were loaded.
    Game::GD_StageList::m_Datas->resize(std::size_t(c.stageListSize));
    // m_StageNo counts from 0, while the table and GetStageNo count from 1.
    AppCommon::m_StageNo = c.stageNo - 1;
    AppCommon::DebugIsDebugStage = c.debugStage;
    Game::GmOperator op;
    EXPECT_EQ(op.GetStageListNo(false), c.expected);
    flowtest::resetAppState();
    Game::GD_StageList::Release();
}

// Stages 1 to 30 map straight to the list, and later ones repeat the 20 entries from index 10:
// stage 50 gives 10 + (50 - 31) % 20 = 29, and stage 51 gives 10 again. Stage 150 gives the same
// 18 as stage 99. In a list of 25 the early numbers wrap around: stage 26 gives 25 % 25 = 0 and
// stage 30 gives 29 % 25 = 4.
INSTANTIATE_TEST_SUITE_P(
    Table, GmOperatorStageChoiceTest,
    ::testing::Values(StageChoiceCase{31, 1, false, 0}, StageChoiceCase{31, 30, false, 29},
                      StageChoiceCase{31, 30, true, 29}, StageChoiceCase{31, 31, false, 10},
                      StageChoiceCase{31, 31, true, 30}, StageChoiceCase{31, 32, true, 11},
                      StageChoiceCase{31, 50, false, 29}, StageChoiceCase{31, 51, false, 10},
                      StageChoiceCase{31, 99, false, 18}, StageChoiceCase{31, 150, false, 18},
                      StageChoiceCase{25, 25, false, 24}, StageChoiceCase{25, 26, false, 0},
                      StageChoiceCase{25, 30, false, 4}, StageChoiceCase{25, 31, false, 10},
                      StageChoiceCase{0, 1, false, -1}));

}  // namespace
