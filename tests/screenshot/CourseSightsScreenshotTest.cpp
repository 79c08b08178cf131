// Boots the main game in a real window and, once the title waits, flies the stage camera to
// three places on the built course (the camera controller is switched off, the camera put
// there by hand): over the first hole of stage 5, in front of stage 1's goal, and low over
// the meadow looking far along it. The frames are kept in the build folder as
// CourseHoleScreenshot.png, CourseGoalScreenshot.png and CourseMeadowScreenshot.png.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/AppCommon.h"
#include "app/GameBoot.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/camera/GameCameraController.h"
#include "game/data/GD_StageList.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

// The title waits well before this frame; the camera is held from it to the last frame.
constexpr int FlyFrame = 100;

// Where to put the camera, from the course objects the builder made.
using Aim = std::function<bool(eng::World&, eng::Vec3& eye, float& pitch)>;

// The first placed object of that name (lowest z), or null.
eng::SceneObject* firstNamed(eng::World& world, const std::string& name) {
    eng::SceneObject* best = nullptr;
    for (eng::Scene* scene : world.scenes())
        for (const auto& root : scene->roots())
            root->forEachInTree([&](eng::SceneObject& o) {
                if (o.name() == name && o.activeInHierarchy() && (!best || o.position().z < best->position().z))
                    best = &o;
            });
    return best;
}

std::shared_ptr<eng::Texture> flyOver(const std::string& name, int stageIndex, const Aim& aim) {
    AppCommon::m_StageNo = stageIndex;
    AppCommon::SetStartStageOverride(stageIndex);
    eng::World world;
    bool aimed = false;
    auto shot = screenshot::run(
        world, name, FlyFrame + 6, [&] { ASSERT_TRUE(Qos::BootMainGame(world)); },
        [&](eng::World& w, int frame) {
            Game::GameCameraController* ctrl = Game::MainGameTestStaticInfo::GetCameraCtrl();
            if (frame < FlyFrame || !ctrl) return;
            eng::Camera* camera = ctrl->object().getComponentInChildren<eng::Camera>();
            eng::Vec3 eye;
            float pitch = 0;
            if (!camera || !aim(w, eye, pitch)) return;
            ctrl->setEnabled(false);
            camera->object().setPosition(eye);
            camera->object().setRotation(eng::eulerToQuat({pitch, 0, 0}));
            aimed = true;
        });
    AppCommon::SetStartStageOverride(std::nullopt);
    Game::GD_StageList::Release();
    EXPECT_TRUE(aimed) << name << ": the camera was never put in place";
    return shot;
}

int count(const eng::Texture& shot, int x0, int y0, int x1, int y1, const std::function<bool(const eng::Color&)>& test) {
    return screenshot::countPixels(shot, x0, y0, x1, y1, test);
}

// The pale blue sky (not the cyan jump ramps, nor the blue dahlias).
bool sky(const eng::Color& c) { return c.b > 0.85f && c.b > c.r + 0.2f && c.b > c.g + 0.06f && c.r > 0.45f && c.g > 0.7f; }
bool grass(const eng::Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
// Earth: the pit's floor and walls and the soil of the hole's far edge.
bool earth(const eng::Color& c) { return c.r < 0.75f && c.r > c.g + 0.06f && c.b < c.g + 0.06f && c.g < 0.5f; }

class CourseHoleScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Above the first jump stands, looking down on the hole one row ahead of them.
        shot = flyOver("CourseHole", 4, [](eng::World& w, eng::Vec3& eye, float& pitch) {
            eng::SceneObject* stands = firstNamed(w, "JumpSet");
            if (!stands) return false;
            eye = stands->position() + eng::Vec3(0, 4.5f, -3.f);
            pitch = 45;
            return true;
        });
    }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(CourseHoleScreenshotTest, TheHoleShowsAnEarthenPitNotTheSky) {
    // The course fills the middle of the frame from top to bottom; the hole crosses it.
    EXPECT_GT(count(*shot, 140, 0, 400, 960, earth), 8000) << "the pit's floor and walls";
    EXPECT_LT(count(*shot, 140, 0, 400, 700, sky), 50) << "no sky seen through the hole";
}

class CourseGoalScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // On the floor in front of the goal, eye height, looking past the arch.
        shot = flyOver("CourseGoal", 0, [](eng::World& w, eng::Vec3& eye, float& pitch) {
            eng::SceneObject* goal = firstNamed(w, "Goal");
            if (!goal) return false;
            eye = goal->position() + eng::Vec3(0, 1.8f, -10.f);
            pitch = 2;
            return true;
        });
    }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(CourseGoalScreenshotTest, ABackdropStandsBehindTheGoal) {
    // Between the arch's posts, below the hilltops, the chapel, the lawn, trees and hills fill
    // what was a void of sky between the two meadows.
    const int mid = shot->height() / 2;
    EXPECT_LT(count(*shot, 80, 330, 470, 520, sky), 2500) << "the chapel and the hills behind the arch";
    auto roof = [](const eng::Color& c) { return c.b > 0.6f && c.r > 0.45f && c.g < c.r - 0.05f && c.b > c.r + 0.05f; };
    // (The title's plates cover its spire.)
    EXPECT_GT(count(*shot, 0, 0, 540, 960, roof), 800) << "the chapel's lavender roof";
    EXPECT_LT(count(*shot, 150, 0, 390, mid - 60, sky), 20) << "no void below the horizon";
}

class CourseMeadowScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Low over the right meadow, far from the scenery, looking down its whole length.
        shot = flyOver("CourseMeadow", 0, [](eng::World&, eng::Vec3& eye, float& pitch) {
            eye = eng::Vec3(26, 1.5f, -28);
            pitch = 4;
            return true;
        });
    }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }
    static inline std::shared_ptr<eng::Texture> shot;
};

TEST_F(CourseMeadowScreenshotTest, FarGrassIsSmoothNotARingedBand) {
    // The horizon: the first row from the top, in the middle column, of the meadow's grass
    // (deeper than the pale hills beyond it).
    auto meadow = [](const eng::Color& c) { return grass(c) && c.r < 0.7f; };
    int horizon = shot->height() - 1;
    while (horizon > 0 && !meadow(shot->pixel(290, horizon))) --horizon;
    ASSERT_GT(horizon, 300) << "the meadow meets the sky in the upper part of the frame";
    // The band of far grass just below it: texels far smaller than pixels there, which
    // without mipmaps shimmer into rings and specks. Neighbouring pixels stay close.
    double step = 0;
    int n = 0;
    for (int y = horizon - 45; y < horizon - 8; ++y)
        for (int x = 250; x < 340; ++x) {
            const eng::Color a = shot->pixel(x, y), b = shot->pixel(x + 1, y), c = shot->pixel(x, y + 1);
            EXPECT_TRUE(grass(a)) << "grass at " << x << "," << y;
            step += std::abs(a.g - b.g) + std::abs(a.g - c.g) + std::abs(a.r - b.r) + std::abs(a.r - c.r);
            ++n;
            if (::testing::Test::HasFailure()) return;
        }
    // About 0.04 with mipmaps (the grass's own soft stripes), 0.1 without (specks).
    EXPECT_LT(step / n, 0.065) << "mean step between neighbouring pixels of the far grass";
}

}  // namespace
