/*
 * Checks the shape geometry by itself, with boxes and spheres placed directly and no world or
 * stepping. One table asks whether two shapes overlap, the other how far and in which direction
 * the first must move to get clear of the second. Both rely on touching shapes counting as
 * overlapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Shapes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using eng::Vec3;
using eng::WorldShape;

namespace {

// Takes full edge lengths, like makeBox, and halves them because WorldShape::box expects half
// extents; the angles are in degrees.
WorldShape box(Vec3 center, Vec3 euler = {0, 0, 0}, Vec3 size = {1, 1, 1}) {
    return WorldShape::box(center, eng::eulerToQuat(euler), size * 0.5f);
}
WorldShape ball(Vec3 center, float radius = 0.5f) { return WorldShape::sphere(center, radius); }

// Most rows come in pairs just inside and just outside a limit, so a small error in the geometry
// flips one of them.
TEST(ShapeTest, OverlapOfBoxesAndSpheres) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // The limits behind the rows: a turned corner meets a face at 0.5 + 0.707 = 1.207, and crossed
    // edges meet at 2 * 0.707 = 1.414. Offsets of 0.75 and 0.65 on both x and z put the turned
    // boxes 1.06 and 0.92 apart, either side of 1. A sphere at 0.8, 0.8 is 0.424 from the box's
    // edge, within its radius of 0.5; at 0.9, 0.9 it is 0.566 away.
    const Case cases[] = {
        {"boxes 0.9 apart", box({0, 0, 0}), box({0.9f, 0, 0}), true},
        {"boxes 1.1 apart", box({0, 0, 0}), box({1.1f, 0, 0}), false},
        {"boxes touching", box({0, 0, 0}), box({1, 0, 0}), true},
        // A box turned 45° about y reaches 0.707 along x with its corner.
        {"turned corner pokes in", box({0, 0, 0}), box({1.15f, 0, 0}, {0, 45, 0}), true},
        {"turned corner stays out", box({0, 0, 0}), box({1.25f, 0, 0}, {0, 45, 0}), false},
        // Side by side along their shared diagonal: their bounds overlap, the boxes do not.
        {"turned boxes side by side", box({0, 0, 0}, {0, 45, 0}), box({0.75f, 0, 0.75f}, {0, 45, 0}), false},
        {"turned boxes overlapping", box({0, 0, 0}, {0, 45, 0}), box({0.65f, 0, 0.65f}, {0, 45, 0}), true},
        // Crossed edges: only the axis across both edges (y) separates them.
        {"crossed edges apart", box({0, 0, 0}, {0, 0, 45}), box({0, 1.45f, 0}, {45, 0, 0}), false},
        {"crossed edges meeting", box({0, 0, 0}, {0, 0, 45}), box({0, 1.35f, 0}, {45, 0, 0}), true},
        {"long thin box", box({0, 0, 0}, {0, 0, 0}, {10, 0.1f, 0.1f}), box({4.9f, 0, 0}), true},
        {"sphere near a corner", ball({0.8f, 0.8f, 0}), box({0, 0, 0}), true},
        {"sphere off a corner", ball({0.9f, 0.9f, 0}), box({0, 0, 0}), false},
        {"sphere by a turned box's corner", ball({1.1f, 0, 0}), box({0, 0, 0}, {0, 0, 45}), true},
        {"sphere by an unturned box", ball({1.1f, 0, 0}), box({0, 0, 0}), false},
        {"box then sphere", box({0, 0, 0}, {0, 0, 45}), ball({1.1f, 0, 0}), true},
        {"sphere inside a box", ball({0.1f, 0, 0}, 0.1f), box({0, 0, 0}, {0, 0, 0}, {4, 4, 4}), true},
        {"spheres touching", ball({0, 0, 0}), ball({0, 1, 0}), true},
        {"spheres apart", ball({0, 0, 0}), ball({0, 1.01f, 0}), false},
        // A body thrown to nowhere meets nothing.
        {"box at NaN", box({NAN, 0, 0}), box({0, 0, 0}), false},
        {"sphere at NaN", ball({0, NAN, 0}), box({0, 0, 0}), false},
        {"spheres at NaN", ball({0, 0, NAN}), ball({0, 0, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::overlaps(c.a, c.b), c.overlap);
        // The answer must not depend on the order of the shapes, and penetration must have a value
        // exactly when they overlap.
        EXPECT_EQ(eng::overlaps(c.b, c.a), c.overlap);
        EXPECT_EQ(eng::penetration(c.a, c.b).has_value(), c.overlap);
        // Bounds are checked one way only: they may overlap while the shapes don't, but shapes
        // that meet must never have separate bounds.
        if (c.overlap) {
            EXPECT_TRUE(c.a.bounds().overlaps(c.b.bounds()));
        }
    }
}

// The normal is the direction in which a has to move, so swapping the floor and the box turns it
// from +y to -y.
TEST(ShapeTest, PenetrationIsTheSmallestPushOutOfTheSecondShape) {
    const WorldShape floor = box({0, -0.5f, 0}, {0, 0, 0}, {20, 1, 20});
    struct Case {
        const char* name;
        WorldShape a, b;
        Vec3 normal;
        float depth;
    };
    // A box centred at 0.4 reaches down to -0.1, 0.1 below the floor's top. For the sphere centre
    // inside the box, the depth is the 0.1 left to the face plus the radius, 0.35.
    const Case cases[] = {
        {"box sunk into the floor", box({3, 0.4f, 0}), floor, {0, 1, 0}, 0.1f},
        {"turned box sunk into the floor", box({3, 0.4f, 0}, {0, 30, 0}), floor, {0, 1, 0}, 0.1f},
        {"sphere sunk into the floor", ball({0, 0.3f, 0}), floor, {0, 1, 0}, 0.2f},
        {"box against a wall's side", box({0.8f, 0, 0}), box({0, 0, 0}, {0, 0, 0}, {1, 4, 4}), {1, 0, 0}, 0.2f},
        {"floor under a box: pushed down", floor, box({3, 0.4f, 0}), {0, -1, 0}, 0.1f},
        {"sphere centre inside: out the nearest face", ball({0, 0, 0.9f}, 0.25f), box({0, 0, 0}, {0, 0, 0}, {2, 2, 2}),
         {0, 0, 1}, 0.35f},
        {"sphere past an edge", ball({0.6f, 0.6f, 0}), box({0, 0, 0}), {0.7071f, 0.7071f, 0}, 0.5f - 0.1414f},
        {"spheres", ball({0, 0.8f, 0}), ball({0, 0, 0}), {0, 1, 0}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = eng::penetration(c.a, c.b);
        // Stops the test here, since the lines below read through the optional.
        ASSERT_TRUE(p.has_value());
        test::expectNear(p->normal, c.normal, 1e-3f);
        EXPECT_NEAR(p->depth, c.depth, 1e-3f);
        // Pushed by it, the shapes just touch.
        WorldShape moved = c.a;
        // The extra 1e-3 is needed because shapes pushed by exactly the depth would still touch,
        // and so overlap.
        moved.center += p->normal * (p->depth + 1e-3f);
        EXPECT_FALSE(eng::overlaps(moved, c.b));
    }
}

}  // namespace
