// Boots the main game in a real window (CI runs this under Xvfb) and checks that stage 1's
// course stands in front of the stage camera while the title overlay waits for a tap. The
// frame is kept in the build folder as MainGameScreenshot.png for people to look at.
#include <gtest/gtest.h>

#include <functional>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/data/GD_StageList.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

// The runner has the camera target follow him after every move, even while he waits.
void followRunner(eng::World&, int) {
    if (Game::GameCameraController* camera = Game::MainGameTestStaticInfo::GetCameraCtrl()) camera->UpdateCameraMove();
}

class MainGameScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppCommon::m_StageNo = 0;
        eng::World world;
        shot = screenshot::run(world, "MainGame", 120, [&] { ASSERT_TRUE(Qos::BootMainGame(world)); }, followRunner);
        Game::GD_StageList::Release();
    }
    static void TearDownTestSuite() { shot.reset(); }

    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }

    // Pixels with the origin bottom-left, as screen positions are given.
    static eng::Color at(int x, int y) { return shot->pixel(x, y); }
    static int count(int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
        return screenshot::countPixels(*shot, x0, y0, x1, y1, test);
    }

    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(MainGameScreenshotTest, SkyGroundAndFloorSurroundTheRunner) {
    eng::Color sky = at(270, 920);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "sky blue above the horizon";
    eng::Color grass = at(30, 500);
    EXPECT_GT(grass.g, grass.r + 0.2f) << "scenery grass beside the course";
    EXPECT_GT(grass.g, grass.b + 0.2f);
    eng::Color floor = at(400, 40);
    EXPECT_GT(floor.r, 0.7f) << "the rose floor under the camera, darker than the white text";
    EXPECT_GT(floor.r, floor.g + 0.12f);
    EXPECT_LT(floor.g, 0.8f);
    eng::Color shirt = at(270, 300);
    EXPECT_GT(shirt.b, shirt.r + 0.3f) << "the runner's blue shirt in the middle lane";
}

TEST_F(MainGameScreenshotTest, FlowersOfBothKindsStandAhead) {
    // Stage 1 grows kinds 0 and 1 in all three lanes ahead of the runner: red and blue
    // dahlias, in the colours the gauges show for their groups.
    const int red = count(60, 520, 540, 640, [](const eng::Color& c) {
        return c.r > 0.75f && c.g < 0.4f && c.b < 0.4f;
    });
    const int blue = count(60, 520, 540, 640, [](const eng::Color& c) {
        return c.b > 0.8f && c.r < 0.5f && c.g < 0.55f;
    });
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 500);
}

TEST_F(MainGameScreenshotTest, TitleOverlayAsksForATap) {
    auto white = [](const eng::Color& c) { return c.r > 0.97f && c.g > 0.97f && c.b > 0.97f; };
    auto rose = [](const eng::Color& c) { return c.r > 0.8f && c.g < 0.5f && c.b > 0.35f && c.b < 0.7f; };
    EXPECT_GT(count(50, 780, 490, 900, rose), 1500) << "the game's name in bold rose on its plate in the sky";
    EXPECT_GT(count(140, 640, 400, 700, rose), 300) << "LEVEL 01 on its plate, above the runner's hair";
    EXPECT_GT(count(150, 95, 390, 135, white), 300) << "TAP TO START on its pill below the runner";
}

}  // namespace
