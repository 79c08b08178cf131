// Stage 1 played headless with the finger held from the title tap (the runner keeps to the
// middle lane, through a row of flowers): the flower icons that fly to the gauge leave the
// runner readable. Every frame, the icons on screen are tested against his screen rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rect.h"
#include "game/hud/CmnCoinAddAnim.h"
#include "game/player/GamePlayerCtrl.h"
#include "tests/game/hud/HudTestWorld.h"

namespace {

// The screen rectangle (pixels, origin bottom-left) of the active meshes below `root`.
eng::Rect screenRectOf(eng::SceneObject& root, const eng::Camera& camera, int w, int h) {
    // The limits start inside out so that the first projected corner replaces all four. If no
    // active mesh is found they stay that way, and x1 < x0 yields an empty rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    root.forEachInTree([&](eng::SceneObject& o) {
        auto* renderer = o.getComponent<eng::MeshRenderer>();
        if (!renderer || !o.activeInHierarchy()) return;
        const eng::Bounds b = renderer->worldBounds();
        for (int k = 0; k < 8; ++k) {
            // The three bits of k choose the sign on each axis, which visits all eight corners of
            // the box: k = 5 gives +x, -y, +z. Projecting all of them is needed because
            // perspective can make any one the outermost on screen.
            const eng::Vec3 corner = b.center + b.extents * eng::Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
            const eng::Vec3 s = camera.worldToScreen(corner, w, h);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
    });
    return x1 < x0 ? eng::Rect{} : eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

class FlyingIconsNearRunnerTest : public hudtest::HudTest {};

TEST_F(FlyingIconsNearRunnerTest, AFlowerRowLeavesTheRunnerReadable) {
    const int w = g.world.screen().width, h = g.world.screen().height;
    // The finger is never lifted, so this one touch both leaves the title and steers the whole
    // run.
    g.world.input().fingerDown(0, {270, 480});
    ASSERT_TRUE(g.reach([this] { return g.op()->m_IsGame; }, 600));
    Game::GamePlayerCtrl* runner = Game::MainGameTestStaticInfo::GetPlayerCtrl();
    eng::Camera* stage = Game::MainGameTestStaticInfo::GetStageCamera();
    eng::Camera* hudCamera = hud()->m_BGCamera.get();
    ASSERT_TRUE(runner && stage && hudCamera);
    int worst = 0, worstFrame = -1, flying = 0;
    float largest = 0;
    for (int frame = 0; frame < 600 && g.op()->m_IsGame; ++frame) {
        g.world.step();
        const eng::Rect body = screenRectOf(runner->object(), *stage, w, h);
        int over = 0;
        for (const auto& icon : hud()->GetAngerPool()) {
            // Icons at zero scale are skipped, since they are active but cover nothing on screen.
            if (!icon || !icon->object().activeInHierarchy() || icon->object().localScale().x <= 0) continue;
            ++flying;
            const eng::Vec3 at = icon->object().position();
            const eng::Vec3 c = hudCamera->worldToScreen(at, w, h);
            // The radius in pixels is the horizontal distance between the projected centre and a
            // point half the icon's world width beside it.
            const float radius = std::abs(hudCamera->worldToScreen(at + eng::Vec3(icon->object().lossyScale().x / 2, 0, 0), w, h).x - c.x);
            largest = std::max(largest, radius);
            // The icon is treated as a square of side twice the radius, which is slightly stricter
            // than its round shape. Merely touching edges do not count.
            const bool overlaps = c.x + radius > body.x && c.x - radius < body.x + body.width && c.y + radius > body.y &&
                                  c.y - radius < body.y + body.height;
            over += overlaps;
        }
        // Keeps the highest count within a single frame and the first frame that reached it, for
        // the failure message.
        if (over > worst) worst = over, worstFrame = frame;
    }
    // Without this a run that missed the flowers would pass the limits below with hardly an icon
    // in the air.
    ASSERT_GE(runner->GetTotalGetFlowerNum(), 20) << "the middle lane's flowers were picked";
    EXPECT_GT(flying, 0) << "icons flew";
    EXPECT_LE(worst, 1) << "icons over the runner at once (frame " << worstFrame << ")";
    EXPECT_LE(largest, 0.045f * float(w)) << "an icon's radius on screen, pixels";
}

}  // namespace
