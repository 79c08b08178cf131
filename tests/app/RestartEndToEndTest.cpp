// A clear of stage 1 played headless from the real start (the runner runs the stage with a
// held finger), then a new process that starts at stage 2: two runs of this test program,
// one after the other, over the same data folder.
//
// The parent test starts this executable twice with a filter for the hidden child test
// below and the step to play in PETAL_RESTART_STEP ("clear", then "check"); the data folder
// is a temporary one given in PETAL_RESTART_DATA.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/LuTransitionSys.h"
#include "app/SaveDataManager.h"
#include "app/SaveFileFormat.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "menu/MenuTitleOverRay.h"
#include "tests/app/AppTestWorld.h"

namespace {

// The title wait of the main game: the overlay shows, and the boot's cover has gone.
bool inTitleWait(eng::World& world) {
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    MenuTitleOverRay* title = Game::MainGameTestStaticInfo::GetTitle();
    eng::Scene* overlay = world.findScene("MenuTitle_OverRay");
    eng::SceneObject* canvas = overlay ? overlay->findRoot("AppCanvas") : nullptr;
    return op && title && title->m_Ope == op && op->m_IsTitleSceneActive && canvas && canvas->activeInHierarchy() &&
           LuTransitionSys::IsTransitionEnd();
}

std::string overlayStageText(eng::World& world) {
    eng::Scene* overlay = world.findScene("MenuTitle_OverRay");
    eng::SceneObject* canvas = overlay ? overlay->findRoot("AppCanvas") : nullptr;
    eng::SceneObject* text = canvas ? canvas->find("Text_StageNo") : nullptr;
    return text && text->getComponent<eng::Text>() ? text->getComponent<eng::Text>()->text() : "";
}

// One launch of the game in this process: boot to the title wait of the saved stage, and
// with "clear" play the stage to its clear and tap on to the next one, which saves.
TEST(RestartChild, DISABLED_PlayOneLaunch) {
    const char* step = std::getenv("PETAL_RESTART_STEP");
    const char* data = std::getenv("PETAL_RESTART_DATA");
    ASSERT_TRUE(step && data) << "run by RestartEndToEndTest only";
    apptest::AppWorld app(data, eng::WorldOptions{});
    ASSERT_TRUE(Qos::BootApp(app.world));
    ASSERT_TRUE(app.reach([&app] { return inTitleWait(app.world); }, 600)) << "never reached the title wait";

    if (std::string(step) == "check") {
        EXPECT_EQ(AppCommon::GetStageNo(), 2);
        EXPECT_EQ(overlayStageText(app.world), "02");
        return;
    }
    ASSERT_EQ(AppCommon::GetStageNo(), 1);
    EXPECT_EQ(overlayStageText(app.world), "01");
    // The title tap with a finger that stays down: the runner runs the middle lane to the
    // goal, gathering its flowers, and the proposal decides the result.
    app.world.input().fingerDown(0, {270, 480});
    app.world.step();
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    ASSERT_TRUE(app.reach([op] { return op->m_IsGame; }, 600)) << "play never started";
    ASSERT_TRUE(app.reach([op] { return op->m_IsGameClear || op->m_IsGameOver; }, 60 * 90)) << "no result";
    ASSERT_TRUE(op->m_IsGameClear) << "stage 1 down the middle lane should clear";
    app.world.stepFrames(10);
    EXPECT_EQ(AppCommon::m_StageNo, 1) << "the clear raises the stage counter";
    app.world.input().fingerUp(0);
    app.world.step();
    // The tap on the result button: the next stage is built behind the cover and saved.
    eng::LogCapture log;
    op->ClickNextButton_SetEnd();
    ASSERT_TRUE(app.reach([&log] { return log.contains("セーブデータファイルを保存しました："); }, 600));
    ASSERT_TRUE(app.reach([&app] { return inTitleWait(app.world); }, 600));
    EXPECT_EQ(overlayStageText(app.world), "02");
}

int runChild(const std::string& step, const std::string& data) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("PETAL_RESTART_STEP", step.c_str(), 1);
        ::setenv("PETAL_RESTART_DATA", data.c_str(), 1);
        const char* args[] = {"/proc/self/exe", "--gtest_filter=RestartChild.DISABLED_PlayOneLaunch",
                              "--gtest_also_run_disabled_tests", nullptr};
        ::execv(args[0], const_cast<char* const*>(args));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(RestartEndToEndTest, ClearOfStageOneThenANewProcessStartsAtStageTwo) {
    apptest::TempFolder data;
    ASSERT_EQ(runChild("clear", data.path.string()), 0) << "the first launch failed (its output is above)";
    const std::string file = (data.path / "Database" / "SaveData.json").string();
    ASSERT_TRUE(std::filesystem::exists(file));
    {
        // The file holds stage level 1, as a fresh process reads it.
        apptest::AppWorld reader(data.path, eng::WorldOptions{});
        AppCommon::LoadGameData();
        EXPECT_EQ(AppCommon::m_StageNo, 1);
    }
    ASSERT_EQ(runChild("check", data.path.string()), 0) << "the second launch failed (its output is above)";
}

}  // namespace
