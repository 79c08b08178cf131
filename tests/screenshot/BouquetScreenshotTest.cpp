// The two bouquets in a real window (CI runs this under Xvfb), set up the way the game sets
// them up: above, the carried bouquet at 1, 10 and 27 flowers of two kinds (red and yellow
// dahlias); below, the start bouquet of a three-kind recipe. The frame is kept in the build
// folder as BouquetScreenshot.png for people to look at; the checks read the heads' and the
// bands' colours.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "tests/game/player/BouquetTestWorld.h"
#include "tests/screenshot/ScreenshotRun.h"

namespace {

using bouquettest::Kind;

constexpr int Width = 540, Height = 960;

struct Region {
    int x0, y0, x1, y1;
};

class BouquetScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::LogCapture quiet;
        bouquettest::BouquetWorld w;
        eng::World& world = w.world;
        shot = screenshot::run(world, "Bouquet", 20, [&] {
            w.bgCamera->getComponent<eng::Camera>()->setEnabled(false);
            eng::SceneObject* cam = world.createObject("Main Camera");
            cam->setPosition({0, 1.8f, -9.5f});
            cam->setLocalEuler({10, 0, 0});
            auto* camera = cam->addComponent<eng::Camera>();
            camera->setClearFlags(eng::ClearFlags::SolidColor);
            camera->setBackgroundColor(eng::Color(0.93f, 0.95f, 0.97f));
            camera->setFieldOfView(40);
            eng::SceneObject* sun = world.createObject("Directional Light");
            sun->setLocalEuler({35, -20, 0});
            sun->addComponent<eng::Light>()->setType(eng::LightType::Directional);

            // The start bouquet of a 4 : 3 : 3 recipe of red dahlias, pink dahlias and yellow
            // dahlias, placed by the stage builder and turned to the camera.
            Game::GmBouquetModelCtrl* start = w.loadStage({Kind(0, 4), Kind(1, 3), Kind(2, 3)});
            ASSERT_NE(start, nullptr);
            start->object().setPosition({0, -2.2f, 2});
            start->UpdateBouquet();

            // The carried bouquet, held turned round as the runner holds it.
            const struct {
                float x;
                int red, yellow;
            } held[] = {{-1.05f, 1, 0}, {0, 5, 5}, {1.05f, 18, 9}};
            std::vector<Game::GmBouquetCtrl2*> bouquets;
            for (const auto& h : held) {
                eng::SceneObject* hand = world.createObject("Hand", w.setRoot);
                hand->setPosition({h.x, 1.0f, 0});
                hand->setLocalScale(eng::Vec3(2.4f));
                Game::GmBouquetCtrl2* b = w.carried({Kind(0, 5), Kind(2, 5)}, hand);
                ASSERT_NE(b, nullptr);
                b->SetProcFlowerUpdate(h.red + h.yellow, {h.red, h.yellow, 0, 0});
                bouquets.push_back(b);
            }
            world.stepFrames(16);  // the wrappings widen over a quarter second
            for (Game::GmBouquetCtrl2* b : bouquets) {
                b->UpdateBouquet();
                carried.push_back(b->object().position());
            }
            startPos = start->object().position();
            // The camera goes with the world: keep its projection.
            const eng::Mat4 vp = camera->viewProjection(Width, Height);
            project = [vp](const eng::Vec3& p) {
                const eng::Vec4 clip = vp * eng::Vec4(p, 1);
                return eng::Vec3((clip.x / clip.w * 0.5f + 0.5f) * Width, (clip.y / clip.w * 0.5f + 0.5f) * Height, clip.w);
            };
        });
    }
    static void TearDownTestSuite() { shot.reset(); }
    void SetUp() override { ASSERT_TRUE(shot) << "no frame was written"; }

    static eng::Color at(int x, int y) { return shot->pixel(x, y); }
    static int count(const Region& r, const std::function<bool(const eng::Color&)>& test) {
        int n = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, Height); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, Width); ++x) n += test(at(x, y));
        return n;
    }
    // The screen box around a bouquet's world point, `w` by `h` world units across.
    static Region around(const eng::Vec3& p, float w, float h, float dy = 0) {
        const eng::Vec3 a = project(p + eng::Vec3(-w / 2, dy - h / 2, 0));
        const eng::Vec3 b = project(p + eng::Vec3(w / 2, dy + h / 2, 0));
        return {int(std::min(a.x, b.x)), int(std::min(a.y, b.y)), int(std::max(a.x, b.x)), int(std::max(a.y, b.y))};
    }

    // Hues of the flower materials and band colours under the light.
    static bool Red(const eng::Color& c) { return c.r > 0.45f && c.g < 0.55f * c.r && c.b < 0.6f * c.r; }
    static bool Yellow(const eng::Color& c) { return c.r > 0.45f && c.g > 0.6f * c.r && c.b < 0.55f * c.r; }
    static bool Blue(const eng::Color& c) { return c.b > 0.4f && c.b > 1.4f * c.r && c.b > 1.2f * c.g; }

    static inline std::shared_ptr<eng::Texture> shot;
    static inline std::vector<eng::Vec3> carried;
    static inline eng::Vec3 startPos;
    static inline std::function<eng::Vec3(const eng::Vec3&)> project;
};

}  // namespace

TEST_F(BouquetScreenshotTest, CarriedHeadsShowTheHeldKindsAndMoreFlowersShowMoreHeads) {
    // Above the wrapping's rim (0.32 above the hand at this size) only heads show.
    std::vector<int> red, yellow;
    for (const eng::Vec3& p : carried) {
        const Region heads = around(p, 1.0f, 0.5f, 0.62f);
        red.push_back(count(heads, Red));
        yellow.push_back(count(heads, Yellow));
    }
    EXPECT_GT(red[0], 50) << "one red flower";
    EXPECT_LT(yellow[0], 10) << "and nothing yellow";
    EXPECT_GT(red[1], 50);
    EXPECT_GT(yellow[1], 10) << "4 of the 10 heads shown are yellow, partly hidden";
    EXPECT_GT(yellow[2], 50);
    EXPECT_GT(red[2], yellow[2]) << "two thirds are red";
    EXPECT_GT(red[2] + yellow[2], 2 * (red[0] + yellow[0])) << "27 heads fill far more than one";
}

TEST_F(BouquetScreenshotTest, CarriedWrappingIsBandedRedOnTheLeftAndOrangeOnTheRight) {
    const eng::Vec3& full = carried[2];  // 18 red, 9 yellow: the left two thirds red
    const Region left = around(full + eng::Vec3(-0.18f, 0, 0), 0.12f, 0.2f, -0.1f);
    const Region right = around(full + eng::Vec3(0.2f, 0, 0), 0.1f, 0.2f, -0.1f);
    EXPECT_GT(count(left, Red), count(left, Yellow));
    EXPECT_GT(count(right, Yellow), count(right, Red));
    // One red flower: the whole wrapping is red.
    const Region one = around(carried[0], 0.3f, 0.2f, -0.1f);
    EXPECT_GT(count(one, Red), 10 * std::max(1, count(one, Yellow)));
}

TEST_F(BouquetScreenshotTest, StartBouquetShowsTheRecipeInHeadsAndThreeBands) {
    const Region wrap = around(startPos, 2.0f, 1.2f, -0.6f);
    const int w = wrap.x1 - wrap.x0;
    const Region thirds[] = {{wrap.x0, wrap.y0, wrap.x0 + w / 3, wrap.y1},
                             {wrap.x0 + w / 3, wrap.y0, wrap.x0 + 2 * w / 3, wrap.y1},
                             {wrap.x0 + 2 * w / 3, wrap.y0, wrap.x1, wrap.y1}};
    EXPECT_GT(count(thirds[0], Red), count(thirds[0], Blue)) << "4 of 10 red on the left";
    EXPECT_GT(count(thirds[1], Blue), 20) << "pink dahlias band in their group's blue";
    EXPECT_GT(count(thirds[2], Yellow), count(thirds[2], Red)) << "yellow on the right";
    const Region heads = around(startPos, 2.4f, 1.2f, 0.6f);
    EXPECT_GT(count(heads, Red), 100);
    EXPECT_GT(count(heads, Yellow), 100);
}
