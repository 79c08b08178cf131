#include <gtest/gtest.h>

#include "engine/scene/World.h"

// The game library links and a world runs beside it.
TEST(GameSmokeTest, WorldRunsWithGameLinked) {
    eng::World world;
    world.stepFrames(2);
    EXPECT_EQ(world.time().frameCount, 2);
}
