/*
 * Runs a table of finger gestures through the world's input and compares the state
 * LusInputController reports with the expected one, once for a single finger and once with several
 * fingers counted. Input is queued first and read only after a world step, so a case spreads its
 * finger events over two steps and is judged after the second. A separate test reads the
 * positions. The controller is called through static methods, with no object of its own to set up.
 */
#include "app/LusInputController.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/World.h"

namespace {

using TouchInfo = LusInputController::TouchInfo;

// Fingers are put down (and optionally moved, lifted or cancelled) over two frames: `before`
// runs ahead of the first frame, `during` ahead of the second, which is the one read.
struct TouchCase {
    // Also becomes the name of the generated test, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void(eng::Input&)> before;
    std::function<void(eng::Input&)> during;
    // Expected from GetTouch(false), which keeps to the first finger even when more are down.
    TouchInfo single;
    // Expected from GetTouch(true), which turns to the pinch states when there are two fingers.
    TouchInfo multi;
};
// Test names show the case, not its bytes.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

// For a frame in which nothing happens to the fingers.
void none(eng::Input&) {}

class LusInputControllerTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(LusInputControllerTest, ReportsOneStatePerFrame) {
    const TouchCase& c = GetParam();
    eng::World world;
    c.before(world.input());
    // Ends the frame in which the fingers of the first stage land, so in the second they count as
    // already down: a finger left alone reads Stationary there, not Began.
    world.step();
    c.during(world.input());
    world.step();
    EXPECT_EQ(LusInputController::GetTouch(false), c.single);
    EXPECT_EQ(LusInputController::GetTouch(true), c.multi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LusInputControllerTest,
    ::testing::Values(
        TouchCase{"NoFinger", none, none, TouchInfo::None, TouchInfo::None},
        TouchCase{"OneLands", none, [](eng::Input& in) { in.fingerDown(0, {10, 20}); }, TouchInfo::Began,
                  TouchInfo::Began},
        TouchCase{"OneStays", [](eng::Input& in) { in.fingerDown(0, {10, 20}); }, none, TouchInfo::Stationary,
                  TouchInfo::Stationary},
        TouchCase{"OneMoves", [](eng::Input& in) { in.fingerDown(0, {10, 20}); },
                  [](eng::Input& in) { in.fingerMove(0, {30, 20}); }, TouchInfo::Moved, TouchInfo::Moved},
        TouchCase{"OneLifts", [](eng::Input& in) { in.fingerDown(0, {10, 20}); },
                  [](eng::Input& in) { in.fingerUp(0); }, TouchInfo::Ended, TouchInfo::Ended},
        TouchCase{"OneCancelled", [](eng::Input& in) { in.fingerDown(0, {10, 20}); },
                  [](eng::Input& in) { in.fingerCancel(0); }, TouchInfo::Canceled, TouchInfo::Canceled},
        TouchCase{"SecondLands", [](eng::Input& in) { in.fingerDown(0, {10, 20}); },
                  [](eng::Input& in) { in.fingerDown(1, {50, 60}); }, TouchInfo::Stationary,
                  TouchInfo::PinchInOutBegan},
        TouchCase{"TwoLandTogether", none,
                  [](eng::Input& in) {
                      // Both fingers land ahead of the same step, so the two reads see a beginning
                      // at once, each in its own terms.
                      in.fingerDown(0, {10, 20});
                      in.fingerDown(1, {50, 60});
                  },
                  TouchInfo::Began, TouchInfo::PinchInOutBegan},
        TouchCase{"TwoStay",
                  [](eng::Input& in) {
                      // Landing a frame earlier moves the pinch on from PinchInOutBegan to
                      // PinchInOut.
                      in.fingerDown(0, {10, 20});
                      in.fingerDown(1, {50, 60});
                  },
                  none, TouchInfo::Stationary, TouchInfo::PinchInOut},
        TouchCase{"FirstOfTwoLifts",
                  [](eng::Input& in) {
                      // In the frame the first finger lifts, the pair still counts as a pinch,
                      // while the single read already reports the end.
                      in.fingerDown(0, {10, 20});
                      in.fingerDown(1, {50, 60});
                  },
                  [](eng::Input& in) { in.fingerUp(0); }, TouchInfo::Ended, TouchInfo::PinchInOut},
        TouchCase{"FirstOfTwoCancelled",
                  [](eng::Input& in) {
                      in.fingerDown(0, {10, 20});
                      in.fingerDown(1, {50, 60});
                  },
                  [](eng::Input& in) { in.fingerCancel(0); }, TouchInfo::Canceled, TouchInfo::PinchInOut},
        TouchCase{"ThreeFingers",
                  [](eng::Input& in) {
                      // The third finger lands in the frame that is read. Three fingers are no
                      // pinch, so the multi read falls back to None.
                      in.fingerDown(0, {10, 20});
                      in.fingerDown(1, {50, 60});
                  },
                  [](eng::Input& in) { in.fingerDown(2, {90, 60}); }, TouchInfo::Stationary, TouchInfo::None}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

// Positions come through unchanged, with z at 0. An index without a finger gives the origin, which
// a real touch in that corner would give as well.
TEST(LusInputControllerPositionTest, GivesTheFingersPixelsOrTheOrigin) {
    eng::World world;
    world.step();
    EXPECT_EQ(LusInputController::GetTouchPosition(0), eng::Vec3(0, 0, 0));
    world.input().fingerDown(0, {120, 340});
    world.input().fingerDown(1, {500, 60});
    world.step();
    EXPECT_EQ(LusInputController::GetTouchPosition(0), eng::Vec3(120, 340, 0));
    EXPECT_EQ(LusInputController::GetTouchPosition(1), eng::Vec3(500, 60, 0));
    world.input().fingerMove(0, {125, 350});
    world.step();
    EXPECT_EQ(LusInputController::GetTouchPosition(0), eng::Vec3(125, 350, 0));
}

}  // namespace
