/*
 * Checks how raw input events become the state that game code reads in a frame. The tests feed
 * events in, call beginFrame() and read the phases and edges of the frame it opens. A beginFrame()
 * without new events matters too: it turns Moved into Stationary, ends a key's down edge and drops
 * a touch that has ended.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using eng::TouchPhase;

TEST(InputTest, FingerGoesThroughBeganMovedStationaryEnded) {
    eng::Input in;
    in.fingerDown(0, {100, 200});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, eng::Vec2(100, 200));

    in.fingerMove(0, {130, 200});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).deltaPosition, eng::Vec2(30, 0));

    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).deltaPosition, eng::Vec2(0, 0));

    // The lift carries a position of its own, and the ended touch reports that one instead of the
    // last move's.
    in.fingerUp(0, {140, 210});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, eng::Vec2(140, 210));

    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// The lift is held back for a frame; if both events took effect at once, the game would miss a
// quick tap.
TEST(InputTest, TapWithinOneFrameIsSeenAsBeganThenEnded) {
    eng::Input in;
    in.fingerDown(3, {10, 10});
    in.fingerUp(3);
    in.beginFrame();
    // touch() takes an index, not a finger id: the only touch has index 0 and id 3.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).fingerId, 3);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, CancelAndMovesOfUnknownFingers) {
    eng::Input in;
    in.fingerMove(7, {1, 1});  // never pressed: ignored
    in.fingerDown(1, {0, 0});
    in.beginFrame();
    in.cancelAll();
    in.beginFrame();
    // A count of 1 also shows that the move of finger 7 made no touch.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, KeysAndMouseButtonsReportEdgesOncePerFrame) {
    eng::Input in;
    in.keyPress(eng::Key::Space);
    in.mousePress(eng::MouseButton::Right);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(eng::Key::Space));
    EXPECT_TRUE(in.keyHeld(eng::Key::Space));
    EXPECT_TRUE(in.mouseDown(eng::MouseButton::Right));
    in.beginFrame();
    EXPECT_FALSE(in.keyDown(eng::Key::Space));
    EXPECT_TRUE(in.keyHeld(eng::Key::Space));
    // Held lasts until the release and is already false in the frame that reports the up edge.
    in.keyRelease(eng::Key::Space);
    in.mouseRelease(eng::MouseButton::Right);
    in.beginFrame();
    EXPECT_TRUE(in.keyUp(eng::Key::Space));
    EXPECT_FALSE(in.keyHeld(eng::Key::Space));
    EXPECT_TRUE(in.mouseUp(eng::MouseButton::Right));

    // Pressed and released between two frames: down in one, up in the next.
    in.keyPress(eng::Key::Space);
    in.keyRelease(eng::Key::Space);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(eng::Key::Space));
    EXPECT_FALSE(in.keyUp(eng::Key::Space));
    in.beginFrame();
    EXPECT_TRUE(in.keyUp(eng::Key::Space));
}

}  // namespace
