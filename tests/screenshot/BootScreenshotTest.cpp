// The real start in a window: boot, the loading screen, the title's hand-over, and the main
// game waiting on its title overlay once the cover has gone. The last frame is kept in the
// build folder as BootScreenshot.png.
#include <gtest/gtest.h>

#include <functional>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "app/QoSys.h"
#include "app/SaveDataManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "game/data/GD_Audio.h"
#include "game/data/GD_StageList.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

class BootScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppCommon::ResetStaticState();
        Qos::QoSys::ResetStaticState();
        SaveDataManager::SaveLoad::Release();
        eng::World world;  // headless files: a temporary data folder, no save of the user's
        shot = screenshot::run(world, "Boot", 330, [&] { ASSERT_TRUE(Qos::BootApp(world)); });
        Game::GD_StageList::Release();
        Game::GD_Audio::Release();
        AppCommon::ResetStaticState();
        Qos::QoSys::ResetStaticState();
        SaveDataManager::SaveLoad::Release();
    }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }

    static eng::Color at(int x, int y) { return shot->pixel(x, y); }
    static int count(int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
        return screenshot::countPixels(*shot, x0, y0, x1, y1, test);
    }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(BootScreenshotTest, TheCoverHasGoneAndTheTitleOverlayWaitsOnStageOne) {
    eng::Color sky = at(270, 920);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the stage's sky, no loading screen or cover over it";
    eng::Color shirt = at(270, 300);
    EXPECT_GT(shirt.b, shirt.r + 0.3f) << "the runner in the middle lane";
    auto white = [](const eng::Color& c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; };
    auto rose = [](const eng::Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b > 0.35f && c.b < 0.7f; };
    EXPECT_GT(count(50, 780, 490, 900, rose), 1500) << "the game's name in the sky";
    EXPECT_GT(count(140, 640, 400, 700, rose), 300) << "LEVEL 01 on its plate, above the runner's hair";
    EXPECT_GT(count(150, 95, 390, 135, white), 300) << "TAP TO START below the runner";
}

// The first frame the window shows is the loading screen: its pink, LOADING and the empty
// bar, with no black or the boot's cover before it.
TEST_F(BootScreenshotTest, TheFirstFrameIsTheLoadingScreen) {
    AppCommon::ResetStaticState();
    Qos::QoSys::ResetStaticState();
    SaveDataManager::SaveLoad::Release();
    std::shared_ptr<eng::Texture> first;
    {
        eng::World world;
        first = screenshot::run(world, "BootFirstFrame", 1, [&] { ASSERT_TRUE(Qos::BootApp(world)); });
        Game::GD_StageList::Release();
        Game::GD_Audio::Release();
        AppCommon::ResetStaticState();
        Qos::QoSys::ResetStaticState();
        SaveDataManager::SaveLoad::Release();
    }
    ASSERT_TRUE(first);
    auto inFirst = [&](int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
        return screenshot::countPixels(*first, x0, y0, x1, y1, test);
    };
    auto back = [](const eng::Color& c) { return c.r > 0.97f && c.g > 0.86f && c.g < 0.94f && c.b > 0.89f && c.b < 0.97f; };
    auto letters = [](const eng::Color& c) { return c.r > 0.75f && c.g < 0.55f && c.b > 0.35f && c.b < 0.65f; };
    auto bar = [](const eng::Color& c) { return c.r > 0.95f && c.g > 0.7f && c.g < 0.8f && c.b > 0.78f && c.b < 0.86f; };
    EXPECT_GT(inFirst(0, 0, 540, 960, back), 540 * 960 * 8 / 10) << "the loading screen's pink all over";
    EXPECT_GT(inFirst(150, 480, 390, 540, letters), 400) << "LOADING above the middle";
    EXPECT_GT(inFirst(100, 440, 440, 460, bar), 3000) << "the empty loading bar below it";
}

}  // namespace
