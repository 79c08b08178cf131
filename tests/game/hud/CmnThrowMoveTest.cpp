/*
 * Moves objects with CmnThrowMove and compares the paths with their formulas: a throw under
 * gravity, a full sine arc and a half one. The throw also has to hand the object back to physics
 * at its end.
 */
#include "game/hud/CmnThrowMove.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using Game::CmnThrowMove;

TEST(CmnThrowMoveTest, ALevelOneSecondThrowStartsUpAtHalfGAndPeaksAQuarterOfIt) {
    // To be back at the start height after 1 s, the launch speed must be g * t / 2 = 9.81 / 2 =
    // 4.905.
    EXPECT_NEAR(CmnThrowMove::LaunchSpeed(0, 1, -9.81f), 4.905f, 1e-4);
    eng::World world;
    eng::SceneObject* o = world.createObject("Ball");
    auto* body = o->addComponent<eng::Rigidbody>();
    body->setUseGravity(true);
    eng::Ref<CmnThrowMove> mover = o->addComponent<CmnThrowMove>();
    world.step();
    mover->SetParam(eng::Vec3(3, 0, 0), 1, 1);
    EXPECT_FALSE(body->useGravity()) << "gravity off while it flies";
    float peak = 0;
    // The reference turns false once the mover is gone, which ends the loop; 70 frames leave ten
    // to spare over the 60 of the flight.
    for (int i = 0; i < 70 && mover; ++i) {
        world.step();
        peak = std::max(peak, o->position().y);
    }
    // The peak is v * v / (2 * g) = 4.905 * 4.905 / 19.62 = 1.226.
    EXPECT_NEAR(peak, 1.226f, 2e-3);
    EXPECT_EQ(o->position(), eng::Vec3(3, 0, 0));
    EXPECT_FALSE(mover) << "handed back to physics";
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(body->velocity(), eng::Vec3(0, 0, 0));
}

TEST(CmnThrowMoveTest, TheSineArcReturnsToItsStartHeightAndTheHalfArcRisesToTheEnd) {
    eng::World world;
    eng::SceneObject* a = world.createObject("A");
    a->setPosition({0, 1, 0});
    a->addComponent<eng::Rigidbody>()->setKinematic(true);  // stays where the path leaves it
    a->addComponent<CmnThrowMove>()->SetMoveSin({2, 5, 4}, 0.5f, 2);
    eng::SceneObject* b = world.createObject("B");
    b->addComponent<eng::Rigidbody>()->setKinematic(true);
    b->addComponent<CmnThrowMove>()->SetMoveSinHalf({2, 5, 4}, 0.5f, 5);
    world.stepFrames(15);
    // Frame 15 of 30 is the middle of the arc, where the sine is 1 and A stands at 1 + 2 = 3.
    EXPECT_NEAR(a->position().y, 1 + 2 * std::sin(3.14159265f * 15 / 30), 1e-3);
    world.stepFrames(20);
    EXPECT_NEAR(a->position().x, 2, 1e-5);
    EXPECT_NEAR(a->position().z, 4, 1e-5);
    // The full arc takes only x and z from its end point and ignores the height of 5; the half arc
    // reaches all three.
    EXPECT_LT(a->position().y, 1.3f) << "back down near the start height";
    EXPECT_EQ(b->position(), eng::Vec3(2, 5, 4));
}

}  // namespace
