// Opens the demo scene in a real window (CI runs this under Xvfb), renders a few frames,
// writes the last one as a PNG (kept in the build folder for people to look at) and checks
// its pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Services.h"
#include "engine/platform/sdl/SdlScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/resources/SceneLoader.h"
#include "engine/scene/World.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

class DemoScreenshotTest : public ::testing::Test {
protected:
    std::shared_ptr<eng::Texture> shot;

    std::string requestedCapture;  // a capture asked of the screen-capture service, if any

    // Renders `frames` frames of the scene in a window and loads the written PNG.
    void capture(const std::string& scene, int frames) {
        eng::World world;
        auto* service = new eng::sdl::FramebufferCapture();
        world.services().screenCapture.reset(service);
        if (!requestedCapture.empty()) service->captureNextFrame(requestedCapture);
        shot = screenshot::run(world, scene, frames, [&] {
            ASSERT_NE(world.sceneLoader().loadNow(scene, eng::LoadMode::Single), nullptr);
        });
        ASSERT_TRUE(shot);
    }
    // Pixel with the origin bottom-left, as screen positions are given.
    eng::Color at(int x, int y) const { return shot->pixel(x, y); }  // textures keep row 0 at the bottom
};

TEST_F(DemoScreenshotTest, SkyFloorAndObjectsAreWhereTheyBelong) {
    capture("Demo", 10);
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);

    eng::Color sky = at(270, 800);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "the top of the screen is sky blue";
    eng::Color floor = at(270, 60);
    EXPECT_GT(floor.g, floor.r + 0.1f) << "the bottom of the screen is the green floor";
    EXPECT_GT(floor.g, floor.b + 0.1f);
    eng::Color box = at(100, 470);
    EXPECT_GT(box.r, box.g + 0.3f) << "the red box stands left of centre";
    eng::Color sphere = at(270, 480);
    EXPECT_GT(sphere.r, 0.6f) << "the yellow sphere stands in the middle lane";
    EXPECT_GT(sphere.g, 0.5f);
    EXPECT_LT(sphere.b, 0.35f);
    eng::Color cylinder = at(437, 480);
    EXPECT_GT(cylinder.b, cylinder.r + 0.3f) << "the blue cylinder stands right of centre";
}

TEST_F(DemoScreenshotTest, HudImageTextAndSliderAreDrawnOverTheScene) {
    capture("Demo", 10);
    // The pink top bar: 160 of 1920 reference units, so the top 80 pixels at 540x960.
    eng::Color bar = at(20, 950);
    EXPECT_NEAR(bar.r, 0.96f, 0.03f);
    EXPECT_NEAR(bar.g, 0.45f, 0.03f);
    EXPECT_NEAR(bar.b, 0.62f, 0.03f);
    EXPECT_GT(at(20, 870).b, at(20, 870).r) << "below the bar the sky shows again";
    // The title: white glyph pixels inside the bar's middle.
    int white = 0;
    for (int y = 890; y < 950; ++y)
        for (int x = 170; x < 370; ++x) {
            eng::Color c = at(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(white, 300) << "the title text is drawn";
    // The slider's orange fill covers the first 35% of its track, the pale track the rest.
    eng::Color fill = at(54 + 40, 50);
    EXPECT_GT(fill.r, 0.9f);
    EXPECT_NEAR(fill.g, 0.7f, 0.08f);
    EXPECT_LT(fill.b, 0.25f);
    eng::Color track = at(400, 50);
    EXPECT_GT(track.b, 0.6f) << "the unfilled part of the track is pale";
}

}  // namespace

TEST_F(DemoScreenshotTest, ScreenCaptureServiceWritesTheNextDrawnFrame) {
    requestedCapture = screenshot::outputPath("captures/FirstFrame.png");
    std::remove(requestedCapture.c_str());
    capture("Demo", 3);
    auto first = eng::Texture::loadFile(requestedCapture);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 540);
    EXPECT_EQ(first->height(), 960);
}
