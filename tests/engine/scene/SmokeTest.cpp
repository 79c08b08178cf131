/*
 * Steps an empty world three frames and checks its frame counter.
 */
#include <gtest/gtest.h>
#include "engine/scene/World.h"
TEST(SmokeTest, WorldSteps) { eng::World w; w.stepFrames(3); EXPECT_EQ(w.time().frameCount, 3); }
