// The pickup sound's pitch along a row of flowers: up the scale while pickups follow each
// other closely, from the bottom again after a pause or past the top.
#include "app/PickupStreak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PickupStreakTest, ClimbsAlongARowAndStartsAgainAfterAPause) {
    struct Pickup {
        double at;
        int step;
    };
    const Pickup row[] = {
        {10.0, 0},  {10.133, 1}, {10.267, 2}, {10.4, 3},  {10.533, 4}, {10.667, 5}, {10.8, 6}, {10.933, 7},
        {11.067, 0},                      // past the top: the climb again
        {11.2, 1},  {12.0, 0},            // a pause
        {12.4, 1},  {5.0, 0},             // a clock that went back (a new world) starts afresh
    };
    Qos::PickupStreak streak;
    for (const Pickup& p : row) {
        const float pitch = streak.Next(p.at);
        EXPECT_EQ(streak.Step(), p.step) << "at " << p.at;
        EXPECT_NEAR(pitch, std::pow(2.0, Qos::PickupStreak::Semitones(p.step) / 12.0), 1e-5) << "at " << p.at;
    }
    for (int s = 1; s < Qos::PickupStreak::Steps; ++s)
        EXPECT_GT(Qos::PickupStreak::Semitones(s), Qos::PickupStreak::Semitones(s - 1)) << "every step is higher";
}

}  // namespace
