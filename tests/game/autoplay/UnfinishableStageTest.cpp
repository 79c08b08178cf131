// A goal template cut in half, or a runner template that is missing, leaves a stage that can
// never end. The game says so once and does not start it: the title stays (a tap brings it
// back), and a headless run ends at once with "cannot be finished" instead of running to its
// frame limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/StageRun.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTestStaticInfo.h"

namespace {

namespace fs = std::filesystem;
using namespace Game::AutoPlay;

struct Damage {
    const char* name;
    const char* file;     // under the assets folder
    const char* fixture;  // what replaces it; null: the file is removed
    const char* reason;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// A copy of the game's assets with one file damaged, used as the assets folder while it lives.
class DamagedAssets {
public:
    explicit DamagedAssets(const Damage& damage) {
        const char* shipped = std::getenv("PETAL_ASSETS");
        dir_ = fs::temp_directory_path() / ("petal-damaged-" + std::to_string(::getpid()) + "-" + damage.name);
        fs::remove_all(dir_);
        fs::copy(shipped, dir_, fs::copy_options::recursive);
        if (damage.fixture)
            fs::copy_file(fs::path(__FILE__).parent_path() / "fixtures" / damage.fixture, dir_ / damage.file,
                          fs::copy_options::overwrite_existing);
        else
            fs::remove(dir_ / damage.file);
        saved_ = shipped;
        setenv("PETAL_ASSETS", dir_.c_str(), 1);
    }
    ~DamagedAssets() {
        setenv("PETAL_ASSETS", saved_.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
    std::string saved_;
};

class UnfinishableStage : public testing::TestWithParam<Damage> {};

TEST_P(UnfinishableStage, IsSaidOnceAndTheHeadlessRunEndsWithIt) {
    DamagedAssets assets(GetParam());
    eng::LogCapture log;
    HeadlessRun run;
    run.stage = 3;
    const StageResult r = PlayStageHeadless(run);
    EXPECT_EQ(r.outcome, Outcome::CannotFinish);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.stage, 3);
    EXPECT_EQ(r.reason, GetParam().reason);
    EXPECT_LT(r.frames, 60) << "ends as soon as the stage is built, not at the frame limit";
    EXPECT_EQ(FormatResultLine(r), "stage 3: cannot be finished (" + std::string(GetParam().reason) + "), frames " +
                                       std::to_string(r.frames));
    int said = 0;
    for (const auto& line : log.lines()) said += line.text.find("cannot be finished") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_TRUE(log.contains("GmOperator: stage 3 cannot be finished: " + std::string(GetParam().reason) +
                             "; it is not played, the title stays"));
}

// Played on regardless (the bot taps the title again and again): the stage never starts, the
// title comes back after every tap, and the game says it once.
TEST_P(UnfinishableStage, TheTitleStaysAndNothingRunsOn) {
    DamagedAssets assets(GetParam());
    eng::LogCapture log;
    eng::World world;
    world.screen().width = 540;
    world.screen().height = 960;
    ASSERT_TRUE(Qos::BootMainGame(world));
    AutoPlayer bot;
    bool everPlayed = false;
    int titleFrames = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (const TouchEvent& t : bot.Decide(world, frame)) ApplyTouch(world.input(), t);
        world.step(1.f / 60.f);
        Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
        ASSERT_NE(op, nullptr);
        everPlayed = everPlayed || op->m_IsGame;
        titleFrames += op->m_IsTitleSceneActive;
    }
    Game::GmOperator* op = Game::MainGameTestStaticInfo::GetOperator();
    EXPECT_TRUE(op->IsStageUnfinishable());
    EXPECT_FALSE(everPlayed);
    EXPECT_GT(titleFrames, 550);
    int said = 0;
    for (const auto& line : log.lines()) said += line.text.find("cannot be finished") != std::string::npos;
    EXPECT_EQ(said, 1);
}

INSTANTIATE_TEST_SUITE_P(
    DamagedTemplates, UnfinishableStage,
    testing::Values(Damage{"GoalCutInHalf", "Prefab/Goal/Goal_001.json", "Goal_001_CutInHalf.json",
                           "the goal template \"Prefab/Goal/Goal_001\" is missing or broken, so the course has no goal"},
                    Damage{"RunnerMissing", "Prefab/Human/Human_Boy_001.json", nullptr,
                           "the runner template \"Prefab/Human/Human_Boy_001\" is missing or broken, so there is no "
                           "runner"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
