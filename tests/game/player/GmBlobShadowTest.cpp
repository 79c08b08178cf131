/*
 * Tests a shadow disc that hangs under the runner but must not rise with him. stepAt moves the
 * runner and runs one frame, after which GmBlobShadow has placed, scaled and shown or hidden the
 * disc.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/GmBlobShadow.h"

using Game::GmBlobShadow;

namespace {

struct ShadowWorld {
    eng::World world;
    eng::SceneObject* runner = world.createObject("Runner");
    eng::SceneObject* shadow = world.createObject("Shadow", runner);
    eng::MeshRenderer* disc = shadow->addComponent<eng::MeshRenderer>();

    ShadowWorld() {
        // The two scales differ so that the test can tell whether each axis keeps its own base
        // size.
        shadow->setLocalScale({0.9f, 0.8f, 1});
        shadow->addComponent<GmBlobShadow>();
    }
    void stepAt(const eng::Vec3& p) {
        runner->setPosition(p);
        world.step();
    }
};

}  // namespace

TEST(GmBlobShadowTest, StaysOnTheFloorUnderTheRunnerAndShrinksAsHeRises) {
    ShadowWorld w;
    struct Case {
        eng::Vec3 runner;
        float size;  // of the base size
    };
    // The sizes fit 1 / (1 + height / 2): height 1 gives 2/3 and height 2 gives 1/2. The last case
    // must return to full size, which fails if each frame shrinks the previous scale instead of
    // the base.
    for (const Case& c : {Case{{0, 0, 3}, 1.f}, Case{{1.6f, 2.f, 9}, 0.5f}, Case{{-1.6f, 1.f, 12}, 2.f / 3.f},
                          Case{{0, 0, 14}, 1.f}}) {
        SCOPED_TRACE(c.runner.y);
        w.stepAt(c.runner);
        const eng::Vec3 p = w.shadow->position();
        EXPECT_NEAR(p.x, c.runner.x, 1e-5f);
        EXPECT_NEAR(p.y, GmBlobShadow::FloorY + GmBlobShadow::Lift, 1e-5f);
        EXPECT_NEAR(p.z, c.runner.z, 1e-5f);
        EXPECT_NEAR(w.shadow->localScale().x, 0.9f * c.size, 1e-5f);
        EXPECT_NEAR(w.shadow->localScale().y, 0.8f * c.size, 1e-5f);
        EXPECT_TRUE(w.disc->enabled());
    }
}

TEST(GmBlobShadowTest, IsHiddenWhileTheRunnerFallsBelowTheFloorAndBackWhenHeIsOnIt) {
    ShadowWorld w;
    w.stepAt({0, -0.5f, 20});
    EXPECT_FALSE(w.disc->enabled()) << "no floor to fall on in a hole";
    w.stepAt({0, 0, 0});
    EXPECT_TRUE(w.disc->enabled());
}
