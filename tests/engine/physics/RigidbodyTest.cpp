/*
 * Steps small scenes through the physics and compares where bodies end up, and how fast they move
 * or turn, with values worked out by hand. Single scenarios use the fixture's world: makeBody
 * places a body in it and steps advances it. Table tests build a new eng::World for each case, so
 * gravity, bodies and floors from one row can't affect the next. Forces, constraints and the
 * kinematic switch are set first, then the world is stepped, and the results are read from the
 * scene object and its Rigidbody.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using eng::ForceMode;
using eng::RigidbodyConstraints;
using eng::Vec3;
using test::expectNear;

namespace {

constexpr float kQuarterTurn = eng::kPi / 2;  // radians per second: a quarter turn in a second

// GoogleTest constructs the fixture anew for each test, so world starts empty every time.
class RigidbodyTest : public ::testing::Test {
protected:
    eng::World world;

    // The body gets no collider, so it meets nothing until a test adds one, and gravity acts on it
    // unless the test turns it off.
    eng::Rigidbody* makeBody(Vec3 position, Vec3 velocity = {0, 0, 0}) {
        eng::SceneObject* o = world.createObject("Body");
        o->setPosition(position);
        auto* body = o->addComponent<eng::Rigidbody>();
        body->setVelocity(velocity);
        return body;
    }
    // Steps last 0.02 s, so 50 of them make one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02f);
    }
};

// The position must include the half g t² term within 2e-3. Simply adding velocity times step
// after updating the velocity would end about 0.1 too low with 0.02 s steps.
TEST_F(RigidbodyTest, FreeFlightMatchesTheClosedFormWhateverTheFrameLength) {
    struct Case {
        float frame;
        int frames;  // one second in all
        Vec3 gravity;
        bool useGravity = true;
    };
    const Case cases[] = {
        {0.02f, 50, {0, -9.81f, 0}},
        {1.f / 60, 60, {0, -9.81f, 0}},
        {0.05f, 20, {0, -9.81f, 0}},
        {1.f / 60, 60, {1, -2, 0}},
        {1.f / 60, 60, {0, 0, 0}, false},  // gravity off: the velocity is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        eng::World w;
        // The gravity-off row keeps the world's default gravity, so only setUseGravity(false) can
        // keep the body from falling; its zero vector just feeds the expected values below.
        if (c.useGravity) w.physics().gravity = c.gravity;
        eng::SceneObject* o = w.createObject("Piece");
        o->setPosition({1, 10, 0});
        auto* body = o->addComponent<eng::Rigidbody>();
        body->setUseGravity(c.useGravity);
        body->setVelocity({2, 5, 0});
        for (int i = 0; i < c.frames; ++i) w.step(c.frame);
        const float t = 1;
        // For the first row y is 10 + 5 - 4.905 = 10.095, and the y velocity is 5 - 9.81 = -4.81.
        expectNear(o->position(), Vec3(1, 10, 0) + Vec3(2, 5, 0) * t + 0.5f * c.gravity * t * t, 2e-3f);
        expectNear(body->velocity(), Vec3(2, 5, 0) + c.gravity * t, 2e-3f);
    }
}

// With mass 2, a push of 10 along x gives 10 / 2 * 0.02 = 0.1 as a force, 5 as an impulse and 10
// as a velocity change, which ignores mass. A force waits for the next step and is used up there;
// if it lasted into the second step, x would reach 0.2.
TEST_F(RigidbodyTest, ForceModesChangeTheVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        Vec3 now;          // velocity right after the call
        Vec3 afterSteps;   // after two steps (a force acts in the first only)
    };
    const Vec3 push{10, 0, -4};
    const float mass = 2;
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 0}, push / mass * 0.02f},
        {ForceMode::Impulse, push / mass, push / mass},
        {ForceMode::VelocityChange, push, push},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        eng::World w;
        auto* body = w.createObject("Body")->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        body->setMass(mass);
        body->addForce(push, c.mode);
        expectNear(body->velocity(), c.now);
        w.step(0.02f);
        w.step(0.02f);
        expectNear(body->velocity(), c.afterSteps);
    }
}

TEST_F(RigidbodyTest, TorqueSpinsTheBodyAboutTheWorldAxisUpToItsLimit) {
    eng::Rigidbody* body = makeBody({0, 0, 0});
    body->setUseGravity(false);
    body->setInertia(2);
    // An angular impulse is divided by the inertia: two quarter turns over 2 leave one quarter
    // turn per second, at once and without a step.
    body->addTorque({0, 2 * kQuarterTurn, 0}, ForceMode::Impulse);
    expectNear(body->angularVelocity(), {0, kQuarterTurn, 0});
    steps(50);
    expectNear(body->object().forward(), {1, 0, 0}, 1e-3f);  // a quarter turn about +y

    // The spin about y is still present, so the limit has to hold for the length of the whole
    // vector, not for one axis.
    body->addTorque({300, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(body->angularVelocity()), body->maxAngularVelocity(), 1e-4f);

    // Impulse torques are ignored once kinematic, and default inertia follows the mass.
    eng::Rigidbody* piece = makeBody({0, 0, 0});
    piece->setMass(4);
    // 0.2 giving a spin of 0.5 means an inertia of 0.4 at mass 4, a tenth of the mass.
    piece->addTorque({0, 0, 0.2f}, ForceMode::Impulse);
    expectNear(piece->angularVelocity(), {0, 0, 0.5f});
    piece->setKinematic(true);
    piece->addTorque({0, 0, 0.2f}, ForceMode::Impulse);
    expectNear(piece->angularVelocity(), {0, 0, 0.5f});
}

// A frozen axis ignores both its own starting velocity and gravity, while the other axes go on as
// usual. A free fall of one second gives y = -0.5 * 9.81 = -4.905, and a free quarter turn about y
// takes forward from +z to +x.
TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes) {
    using C = RigidbodyConstraints;
    const float quarter = kQuarterTurn;
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        Vec3 velocity, angular;
        Vec3 position, forward;  // after one second from the origin, gravity on
    };
    const Case cases[] = {
        {"none", C::None, {1, 0, 0}, {0, quarter, 0}, {1, -4.905f, 0}, {1, 0, 0}},
        {"position y", C::FreezePositionY, {1, 3, 0}, {}, {1, 0, 0}, {0, 0, 1}},
        {"position x and z", C::FreezePositionX | C::FreezePositionZ, {1, 0, 1}, {}, {0, -4.905f, 0}, {0, 0, 1}},
        {"all positions", C::FreezePosition, {1, 1, 1}, {0, quarter, 0}, {0, 0, 0}, {1, 0, 0}},
        {"rotation y", C::FreezeRotationY, {}, {0, quarter, 0}, {0, -4.905f, 0}, {0, 0, 1}},
        {"rotation x leaves y free", C::FreezeRotationX, {}, {quarter, quarter, 0}, {0, -4.905f, 0}, {1, 0, 0}},
        {"all", C::FreezeAll, {1, 1, 1}, {quarter, quarter, quarter}, {0, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        eng::SceneObject* o = w.createObject("Body");
        auto* body = o->addComponent<eng::Rigidbody>();
        body->setConstraints(c.constraints);
        body->setVelocity(c.velocity);
        body->setAngularVelocity(c.angular);
        for (int i = 0; i < 50; ++i) w.step(0.02f);
        expectNear(o->position(), c.position, 2e-3f);
        expectNear(o->forward(), c.forward, 2e-3f);
        // Position alone would not show a speed building up behind the constraint, 9.81 after this
        // second, so the frozen component must be exactly zero.
        if (body->isFrozen(C::FreezePositionY)) {
            EXPECT_EQ(body->velocity().y, 0);
        }
    }
}

// While kinematic, the body ignores gravity and impulses and is not carried along by its velocity,
// but the velocity is kept for when it turns dynamic.
TEST_F(RigidbodyTest, KinematicBodyIsLeftWhereTheGameMovesIt) {
    eng::Rigidbody* body = makeBody({0, 2, 0}, {0, 0, 5});
    body->setKinematic(true);
    body->addForce({0, 100, 0}, ForceMode::Impulse);
    steps(10);
    expectNear(body->object().position(), {0, 2, 0});
    expectNear(body->velocity(), {0, 0, 5});
    body->object().setPosition({0, 2, 4});
    steps(1);
    expectNear(body->object().position(), {0, 2, 4});

    // Made dynamic again (as at the end of a jump), it falls and moves on.
    body->setKinematic(false);
    // One step drops it by 0.5 * 9.81 * 0.02² = 0.00196 and carries it 5 * 0.02 = 0.1 along z. The
    // impulse given while kinematic must not show up now.
    steps(1);
    expectNear(body->object().position(), {0, 2 - 0.5f * 9.81f * 0.02f * 0.02f, 4 + 5 * 0.02f});
}

// The floor's top is at y = 0, so a unit box or a sphere of radius 0.5 rests with its centre at
// 0.5. The 2.5 fall takes about 0.71 s of the two seconds, which leaves time to settle.
TEST_F(RigidbodyTest, BodyDroppedOnAFloorComesToRestOnIt) {
    struct Case {
        const char* name;
        bool sphere;
        bool kinematicFloor;
        float floorYaw;  // a turned floor is still flat
        Vec3 slide;      // sideways velocity, kept: contacts only stop motion into the floor
    };
    const Case cases[] = {
        {"box on a static floor", false, false, 0, {0, 0, 0}},
        {"sphere on a static floor", true, false, 0, {0, 0, 0}},
        {"box on a kinematic floor", false, true, 0, {0, 0, 0}},
        {"box sliding on a turned floor", false, false, 30, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World w;
        eng::SceneObject* floor = test::makeBox(w, "Floor", {0, -0.5f, 0}, false, {20, 1, 20});
        floor->setLocalEuler({0, c.floorYaw, 0});
        if (c.kinematicFloor) floor->addComponent<eng::Rigidbody>()->setKinematic(true);
        eng::SceneObject* piece = w.createObject("Piece");
        piece->setPosition({0, 3, 0});
        if (c.sphere)
            piece->addComponent<eng::SphereCollider>()->setRadius(0.5f);
        else
            test::addBox(piece, false);
        auto* body = piece->addComponent<eng::Rigidbody>();
        body->setVelocity(c.slide);
        for (int i = 0; i < 100; ++i) w.step(0.02f);
        EXPECT_NEAR(piece->position().y, 0.5f, 1e-3f);
        expectNear(body->velocity(), c.slide, 1e-3f);
        // Two seconds at speed 1 should cover about 2 units, so landing and resting must not brake
        // the slide.
        EXPECT_NEAR(piece->position().x, 2.f * c.slide.x, 0.1f);
        expectNear(floor->position(), {0, -0.5f, 0});
    }
}

// After 20 steps the box's centre is past the edge but its back reaches z = 1.8, which is enough
// to hold it up. Support ends at z = 2.5, after 25 steps, and the remaining 0.9 s of falling takes
// it well below -1.
TEST_F(RigidbodyTest, BodyFallsWhereTheFloorEnds) {
    test::makeBox(world, "Floor", {0, -0.5f, 0}, false, {4, 1, 4});
    eng::Rigidbody* body = makeBody({0, 0.5f, 1.5f}, {0, 0, 2});
    test::addBox(body->owner(), false);
    steps(20);  // at z = 2.3 it still stands partly on the floor, which ends at z = 2
    EXPECT_NEAR(body->object().position().y, 0.5f, 1e-3f);
    steps(50);
    EXPECT_LT(body->object().position().y, -1.f);
}

}  // namespace
