// Plays stage 1 in a real window with the bot's touches and keeps two frames: one mid-run
// (the runner seen from behind with his bouquet, the course ahead) and one at the goal
// (the runner and the girl framed together during the proposal). The frames are kept in the
// build folder as MainGameMidRunScreenshot.png and MainGameGoalScreenshot.png.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/data/GD_StageList.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

// Stage 1 played by the bot from boot: the run starts at about frame 240 and the runner
// touches the goal at frame 986; the second goal shot has settled 3.9 s later.
constexpr int MidRunFrames = 520;
constexpr int GoalFrames = 986 + 234;

std::shared_ptr<eng::Texture> playStageOne(const std::string& name, int frames) {
    AppCommon::m_StageNo = 0;
    AppCommon::SetStartStageOverride(0);
    eng::World world;
    Game::AutoPlay::AutoPlayer bot;
    auto shot = screenshot::run(
        world, name, frames, [&] { ASSERT_TRUE(Qos::BootMainGame(world)); },
        [&bot](eng::World& w, int frame) {
            for (const Game::AutoPlay::TouchEvent& t : bot.Decide(w, frame)) Game::AutoPlay::ApplyTouch(w.input(), t);
        });
    Game::GD_StageList::Release();
    return shot;
}

int count(const eng::Texture& shot, int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
    return screenshot::countPixels(shot, x0, y0, x1, y1, test);
}

// The shirt, told apart from the deeper blue dahlias by its green.
bool shirtBlue(const eng::Color& c) { return c.b > 0.6f && c.b > c.r + 0.3f && c.g > c.r + 0.18f; }
bool dressPink(const eng::Color& c) { return c.r > 0.75f && c.g > 0.3f && c.g < 0.65f && c.b > 0.5f && c.b < 0.9f; }
bool flowerRed(const eng::Color& c) { return c.r > 0.75f && c.g < 0.4f && c.b < 0.4f; }

class MainGameMidRunScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shot = playStageOne("MainGameMidRun", MidRunFrames); }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(MainGameMidRunScreenshotTest, RunnerFromBehindWithTheCourseAhead) {
    // His blue back in the lower middle of the screen, flowers ahead of him further up.
    EXPECT_GT(count(*shot, 120, 150, 420, 520, shirtBlue), 1500) << "the runner's shirt below the middle";
    EXPECT_GT(count(*shot, 0, 480, 540, 900, flowerRed), 300) << "red dahlias on the course ahead";
    // From behind, no face: the skin-coloured face pixels stay few around his head.
    auto skin = [](const eng::Color& c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.88f && c.b > 0.55f && c.b < 0.75f; };
    EXPECT_LT(count(*shot, 150, 400, 390, 640, skin), 2500) << "the runner faces away from the camera";
}

class MainGameGoalScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shot = playStageOne("MainGameGoal", GoalFrames); }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(MainGameGoalScreenshotTest, RunnerAndGirlFramedTogether) {
    EXPECT_GT(count(*shot, 0, 0, 540, 960, shirtBlue), 1500) << "the runner in his blue shirt";
    EXPECT_GT(count(*shot, 0, 0, 540, 960, dressPink), 1500) << "the girl in her pink dress";
}

}  // namespace
