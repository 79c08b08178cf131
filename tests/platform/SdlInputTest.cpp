/*
 * Feeds hand-made SDL events into the engine's input and checks the touches, mouse buttons and
 * keys that come out. Events are applied first and become visible at the next beginFrame, so each
 * test alternates the two calls. Fingers arrive as fractions of the window and the mouse in pixels
 * from the top. Both end up as pixels with the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlInput.h"

namespace {

using eng::TouchPhase;
using eng::sdl::WindowSize;

// The default device id merely has to differ from SDL_MOUSE_TOUCHID, which marks touches that SDL
// makes out of mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The state is a mask of the buttons held during the motion, and 0 means a plain hover.
SDL_Event mouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
}

const WindowSize kSize{540, 960};

TEST(SdlInputTest, FingersMapToPixelsWithOriginBottomLeft) {
    eng::Input in;
    eng::sdl::applyInputEvent(finger(SDL_FINGERDOWN, 123456, 0.25f, 0.25f), in, kSize);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.touch(0).position.x, 135);
    // y is flipped: (1 - 0.25) x 960 = 720, while x is simply 0.25 x 540 = 135.
    EXPECT_FLOAT_EQ(in.touch(0).position.y, 720);
    int id = in.touch(0).fingerId;
    EXPECT_GE(id, eng::sdl::kFirstTouchFingerId);

    eng::sdl::applyInputEvent(finger(SDL_FINGERMOTION, 123456, 0.5f, 0.25f), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).fingerId, id);
    eng::sdl::applyInputEvent(finger(SDL_FINGERUP, 123456, 0.5f, 0.25f), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and is gone in the next.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInputTest, LeftMouseButtonIsFingerZeroAndRightButtonStaysAButton) {
    eng::Input in;
    eng::sdl::applyInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60), in, kSize);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, eng::sdl::kMouseFingerId);
    // Mouse y is flipped in pixels: 960 - 60 = 900.
    EXPECT_EQ(in.touch(0).position, eng::Vec2(100, 900));
    EXPECT_TRUE(in.mouseDown(eng::MouseButton::Left));

    eng::sdl::applyInputEvent(mouseMotion(160, 60, SDL_BUTTON_LMASK), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // A frame without a new event turns a held finger from Moved to Stationary.
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

    eng::sdl::applyInputEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 160, 60), in, kSize);
    // Both events fall into the same frame, so releasing the left button and pressing the right
    // one must not hide each other.
    eng::sdl::applyInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.mouseDown(eng::MouseButton::Right));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);  // the right button never becomes a touch
}

TEST(SdlInputTest, EventsSynthesisedFromTheOtherDeviceAreNotCountedTwice) {
    eng::Input in;
    // SDL can report one action twice, as a touch and as a mouse event. The marked copies are
    // dropped in both directions, a mouse event made from a touch here and a touch made from the
    // mouse below.
    eng::sdl::applyInputEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID), in, kSize);
    eng::sdl::applyInputEvent(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInputTest, MouseMotionWithoutAButtonMovesNoFinger) {
    eng::Input in;
    eng::sdl::applyInputEvent(mouseMotion(50, 50, 0), in, kSize);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // Hovering still updates the mouse position, at 960 - 50 = 910 from the bottom.
    EXPECT_EQ(in.mousePosition(), eng::Vec2(50, 910));
}

TEST(SdlInputTest, SpaceKeyAndKeyRepeat) {
    eng::Input in;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    eng::sdl::applyInputEvent(down, in, kSize);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(eng::Key::Space));
    // SDL sends key-down events again while a key is held, with repeat set. Such an event must not
    // count as a new press, but the key stays held.
    down.key.repeat = 1;
    eng::sdl::applyInputEvent(down, in, kSize);
    in.beginFrame();
    EXPECT_FALSE(in.keyDown(eng::Key::Space));
    EXPECT_TRUE(in.keyHeld(eng::Key::Space));
}

}  // namespace
