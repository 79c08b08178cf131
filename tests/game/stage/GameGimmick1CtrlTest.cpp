/*
 * Steps a small world for half a second and checks that the object's yaw changes at 90 degrees a
 * second, to either side, and only once SetInfo has been called.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/stage/GameGimmick1Ctrl.h"

using Game::GameGimmick1Ctrl;

TEST(GameGimmick1CtrlTest, TurnsNinetyDegreesASecondEitherWayOnlyAfterSetInfo) {
    struct Case {
        const char* what;
        bool setUp, isReverse;
        float yawAfterHalfSecond;  // degrees, in (-180, 180]
    };
    const Case cases[] = {
        {"not set up", false, false, 0},
        {"forward", true, false, 45},
        {"reverse", true, true, -45},
    };
    for (const Case& c : cases) {
        eng::World world;
        eng::SceneObject* table = world.createObject("Gimmick_001");
        table->setLocalEuler({0, 10, 0});
        auto* gimmick = table->addComponent<GameGimmick1Ctrl>();
        if (c.setUp) gimmick->SetInfo(c.isReverse);
        EXPECT_EQ(gimmick->IsRoll(), c.setUp) << c.what;
        // These 30 frames are the half second of the table: forward goes from 10 to 55 degrees,
        // reverse from 10 to -35.
        world.stepFrames(30);
        const eng::Quat expected = eng::eulerToQuat({0, 10 + c.yawAfterHalfSecond, 0});
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(table->localRotation(), expected)), 1.f, 1e-6f) << c.what;
    }
}
