/*
 * Checks which renderers are marked visible and which cameras announce that they will draw them.
 * The fixture attaches a visibility backend to the world, so each world.step() also runs the pass
 * and no window or graphics device takes part. Boxes carry a recording behaviour next to their
 * renderer, and the tests compare its list of camera names with the renderer's own visible mark.
 * Names pile up from step to step, so a test that steps again clears the list first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilityPass.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Notes which cameras were about to draw its object.
class DrawnBy : public eng::BehaviourOf<DrawnBy> {
public:
    void onWillRender(eng::Camera& camera) override { cameras.push_back(camera.object().name()); }
    std::vector<std::string> cameras;
};

}  // namespace

class VisibilityPassTest : public ::testing::Test {
protected:
    VisibilityPassTest() { world.setRenderBackend(&backend); }

    eng::Camera* addCamera(const char* name, float depth) {
        auto* o = world.createObject(name);
        // Cameras look along +z from here, so a box at the origin is in view and one at z -20 is
        // behind them.
        o->setPosition({0, 0, -10});
        auto* c = o->addComponent<eng::Camera>();
        c->setDepth(depth);
        return c;
    }
    std::pair<eng::MeshRenderer*, DrawnBy*> addBox(const char* name, const eng::Vec3& at, int layer = 0) {
        auto* o = world.createObject(name);
        o->setPosition(at);
        o->setLayer(layer);
        auto* r = o->addComponent<eng::MeshRenderer>();
        r->setMesh(eng::Mesh::primitive(eng::PrimitiveKind::Box));
        // The recorder sits on the renderer's own object, because that is where onWillRender is
        // delivered.
        return {r, o->addComponent<DrawnBy>()};
    }

    eng::World world;
    eng::VisibilityBackend backend;
};

TEST_F(VisibilityPassTest, RenderersInACamerasViewAreMarkedAndHearItOncePerCamera) {
    addCamera("BGCamera", 1);
    eng::Camera* stage = addCamera("StageCamera", -1);
    auto [front, frontHook] = addBox("Front", {0, 0, 0});
    auto [behind, behindHook] = addBox("Behind", {0, 0, -20});
    auto [other, otherHook] = addBox("OtherLayer", {0, 0, 0}, 9);
    // Clears bit 9 alone, so this camera skips layer 9 and still sees the others. BGCamera keeps
    // its mask and shows the box itself is in view.
    stage->setCullingMask(~(1u << 9));

    world.step();
    EXPECT_TRUE(front->isVisible());
    // The lower depth comes first, -1 before 1, although BGCamera was added earlier.
    EXPECT_EQ(frontHook->cameras, (std::vector<std::string>{"StageCamera", "BGCamera"}));  // by depth
    EXPECT_FALSE(behind->isVisible());
    EXPECT_TRUE(behindHook->cameras.empty());
    EXPECT_EQ(otherHook->cameras, (std::vector<std::string>{"BGCamera"}));

    // Leaving the view clears the mark on the next pass.
    front->object().setPosition({0, 0, -30});
    frontHook->cameras.clear();
    world.step();
    EXPECT_FALSE(front->isVisible());
    EXPECT_TRUE(frontHook->cameras.empty());
}

TEST_F(VisibilityPassTest, SwitchedOffThingsAreNotDrawn) {
    eng::Camera* camera = addCamera("StageCamera", 0);
    auto [hidden, hiddenHook] = addBox("Hidden", {0, 0, 0});
    auto [disabled, disabledHook] = addBox("Disabled", {0, 0, 0});
    hidden->object().setActive(false);
    // Only the renderer is off; the recorder on the same object stays enabled, so its empty list
    // means the pass skipped the renderer.
    disabled->setEnabled(false);
    world.step();
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_TRUE(hiddenHook->cameras.empty());
    EXPECT_TRUE(disabledHook->cameras.empty());

    auto [box, hook] = addBox("Box", {0, 0, 0});
    // The new box is in view and switched on, so the missing camera is the only reason left for it
    // not to be visible.
    camera->setEnabled(false);
    world.step();
    EXPECT_FALSE(box->isVisible());
    // Disabled cameras are left out of the list itself, not merely passed over while drawing.
    EXPECT_TRUE(eng::camerasByDepth(world).empty());
}
