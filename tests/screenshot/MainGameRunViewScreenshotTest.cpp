// Boots the main game in a real window and, once the title waits, puts both stage cameras
// at their running view (the start values the scene gives them) with the target node on the
// runner, as the start effect leaves them. The frame is kept in the build folder as
// MainGameRunViewScreenshot.png for people to look at.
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

using Game::GameCameraController;
using Game::MainGameTestStaticInfo;

// The frame from which the cameras show the running view (the title waits well before it).
constexpr int RunViewFrame = 100;

void holdRunningView(eng::World&, int frame) {
    GameCameraController* stage = MainGameTestStaticInfo::GetCameraCtrl();
    GameCameraController* bg = MainGameTestStaticInfo::GetBGCameraCtrl();
    eng::SceneObject* player = MainGameTestStaticInfo::GetPlayer();
    if (!stage || !bg || !player || frame < RunViewFrame) return;
    if (frame == RunViewFrame) {
        stage->ResetCameraParam();
        bg->ResetCameraParam();
        stage->ForceSetPos(player->position());
    }
    stage->UpdateCameraMove();  // as the runner does after each of his moves
}

class MainGameRunViewScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppCommon::m_StageNo = 0;
        eng::World world;
        shot = screenshot::run(world, "MainGameRunView", RunViewFrame + 10,
                               [&] { ASSERT_TRUE(Qos::BootMainGame(world)); }, holdRunningView);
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

// The runner's blue shirt, told apart from the paler sky by its red and green, and from the
// deeper blue dahlias by its green.
bool shirt(const eng::Color& c) { return c.b > 0.85f && c.r < 0.5f && c.g > c.r + 0.18f && c.g < 0.75f; }

TEST_F(MainGameRunViewScreenshotTest, TheRunnerIsSeenFromBehindInTheLowerHalf) {
    EXPECT_GT(count(0, 250, 540, 520, shirt), 3000) << "his back fills the middle below the centre";
    EXPECT_LT(count(0, 520, 540, 960, shirt), 50) << "nothing of him in the upper half";
    long sumX = 0;
    int n = 0;
    for (int y = 250; y < 520; ++y)
        for (int x = 0; x < 540; ++x)
            if (shirt(at(x, y))) {
                sumX += x;
                ++n;
            }
    ASSERT_GT(n, 0);
    EXPECT_GT(sumX / n, 150) << "near the middle lane";
    EXPECT_LT(sumX / n, 330);
    eng::Color floor = at(270, 60);
    EXPECT_GT(floor.r, 0.7f) << "the rose floor behind him, well darker than white";
    EXPECT_GT(floor.r, floor.g + 0.12f);
    EXPECT_LT(floor.g, 0.8f);
}

TEST_F(MainGameRunViewScreenshotTest, TheCourseAheadIsReadableInTheUpperHalf) {
    const int flowers = count(60, 560, 480, 900, [](const eng::Color& c) {
        return c.r > 0.85f && c.g < 0.45f && c.b < 0.45f;
    });
    const int blue = count(60, 560, 480, 900, [](const eng::Color& c) {
        return c.b > 0.8f && c.r < 0.5f && c.g < 0.55f;
    });
    EXPECT_GT(flowers, 400) << "stage 1's red dahlias in the lanes ahead";
    EXPECT_GT(blue, 250) << "and its blue ones";
    eng::Color sky = at(270, 940);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the horizon is below the top edge";
}

}  // namespace
