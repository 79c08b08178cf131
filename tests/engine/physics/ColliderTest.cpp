/*
 * Checks where colliders lie in world space and when triggers report a meeting. A collider's shape
 * comes from its own centre and size or radius, placed by the transforms of its object and the
 * parents. The tests read it through worldShape(), or step a world and let a TriggerLog write each
 * meeting to a journal as listener, event and other object. Transforms and sizes are changed
 * between steps, and the next step has to notice.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsTestSupport.h"

using eng::Vec3;
using test::expectNear;
using V = std::vector<std::string>;

namespace {

class BoxColliderTest : public ::testing::Test {
protected:
    eng::World world;
    test::Journal journal = test::makeJournal();
};

TEST_F(BoxColliderTest, WorldBoxFollowsTheObjectsPlacementAndLossyScale) {
    eng::SceneObject* parent = world.createObject("Parent");
    parent->setPosition({10, 0, 0});
    parent->setLocalEuler({0, 90, 0});
    parent->setLocalScale({2, 1, 1});
    eng::SceneObject* child = world.createObject("Child", parent);
    child->setLocalScale({1, 3, 1});
    auto* box = test::addBox(child, false, {1, 1, 2});
    // The child sits at the parent's (10, 0, 0). This offset of 1 along z, where the scale is 1,
    // is turned to +x and gives 11.
    box->setCenter({0, 0, 1});

    eng::WorldShape s = box->worldShape();
    EXPECT_EQ(s.kind, eng::WorldShape::Kind::Box);
    expectNear(s.center, {11, 0, 0});  // local +z is world +x after the parent's yaw
    expectNear(s.half, {1, 1.5f, 1});  // size × lossy scale (2, 3, 1), halved
    // The axes are the box's own x and z in world space and have length 1; the scale shows in the
    // half sizes only.
    expectNear(s.axes[0], {0, 0, -1});
    expectNear(s.axes[2], {1, 0, 0});
}

TEST_F(BoxColliderTest, TurnedTriggerReportsOnlyWhenTheTurnedBoxesMeet) {
    // A kinematic trigger turned 45° moved along the diagonal towards a static box: the
    // bounds of the two meet from d = 1.207, the boxes themselves only from d = 0.854.
    eng::SceneObject* gate = test::makeBox(world, "Gate", {0, 0, 0}, false);
    eng::SceneObject* probe = test::makeBox(world, "Probe", {0, 0, 0}, true);
    probe->setLocalEuler({0, 45, 0});
    // Kinematic, so setPosition alone moves it, without gravity or contacts.
    probe->addComponent<eng::Rigidbody>()->setKinematic(true);
    probe->addComponent<test::TriggerLog>(journal, "probe");
    struct Step {
        float d;
        bool inside;
    };
    // The bounds meet at 0.5 + 0.707 = 1.207. Along the diagonal the gate's corner reaches 0.707
    // and the probe's face 0.5, and 1.207 / 1.414 = 0.854. So 1.1 and 0.9 are the telling steps,
    // where only the bounds meet; the last step moves out again to cause the leave.
    const Step path[] = {{2, false}, {1.1f, false}, {0.9f, false}, {0.8f, true}, {1.0f, false}};
    for (const Step& s : path) {
        SCOPED_TRACE(s.d);
        probe->setPosition({s.d, 0, s.d});
        world.step(0.02f);
        EXPECT_EQ(world.physics().isOverlapping(*probe->getComponent<eng::Collider>(), *gate->getComponent<eng::Collider>()),
                  s.inside);
    }
    EXPECT_EQ(*journal, (V{"probe:enter:Gate", "probe:leave:Gate"}));
}

TEST_F(BoxColliderTest, StaticTriggerChangedAfterItWasPlacedIsSeenWhereItIsNow) {
    struct Case {
        const char* name;
        std::function<void(eng::SceneObject& gate)> change;
    };
    // The gate spans z 2.5 to 3.5, clear of the runner at the origin. Growing makes it start at 0,
    // the centre offset puts it at 0, and the two moves put its middle at 0.5.
    const Case cases[] = {
        {"grown", [](eng::SceneObject& g) { g.getComponent<eng::BoxCollider>()->setSize({1, 1, 6}); }},
        {"centre moved", [](eng::SceneObject& g) { g.getComponent<eng::BoxCollider>()->setCenter({0, 0, -3}); }},
        {"moved", [](eng::SceneObject& g) { g.setPosition({0, 0, 0.5f}); }},
        {"its parent moved", [](eng::SceneObject& g) { g.parent()->setPosition({0, 0, -2.5f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world per case, so that no change carries over to the next one.
        eng::World w;
        test::Journal j = test::makeJournal();
        eng::SceneObject* row = w.createObject("Row");
        eng::SceneObject* gate = test::makeBox(w, "Gate", {0, 0, 3}, true, {1, 1, 1}, row);
        for (int i = 0; i < 20; ++i) test::makeBox(w, "Far", {0, 0, 20.f + 2.f * float(i)}, true);  // a course ahead
        test::Runner runner = test::makeRunner(w, {0, 0, 0}, 0, false);
        runner.hitCheck->addComponent<test::TriggerLog>(j, "hit");
        w.step(0.02f);
        // Nothing touches yet, so the enter below can only come from the change.
        EXPECT_TRUE(j->empty());
        c.change(*gate);
        w.step(0.02f);
        EXPECT_EQ(*j, V{"hit:enter:Gate"});
    }
}

TEST(SphereColliderTest, RadiusScalesWithTheLargestAxis) {
    eng::World world;
    eng::SceneObject* o = world.createObject("Ball");
    o->setPosition({0, 1, 0});
    // The radius takes the largest scale by magnitude: 0.5 × 3 = 1.5. The centre keeps the sign: 1
    // + 1 × -3 = -2.
    o->setLocalScale({1, -3, 2});
    auto* sphere = o->addComponent<eng::SphereCollider>();
    sphere->setRadius(0.5f);
    sphere->setCenter({0, 1, 0});
    eng::WorldShape s = sphere->worldShape();
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    expectNear(s.center, {0, -2, 0});  // the centre offset is scaled (and flipped) too
}

}  // namespace
