#pragma once
// A script of finger, key and mouse events for a headless run, by frame. Frame 0 is the
// first frame stepped after the script is started; an event at frame f is reported before
// that frame's input snapshot, so a press at f reads as Began in frame f.
//
//   TouchScript().press(0, 0, {270, 200}).moveTo(5, 0, {400, 200}, 10).release(20, 0);
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace eng {

class TouchScript {
public:
    // One raw event, as a platform reports it.
    struct Event {
        enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, KeyPress, KeyRelease, MousePress, MouseRelease };
        int frame = 0;
        Kind kind = Kind::FingerDown;
        int finger = 0;
        Vec2 position{0, 0};
        Key key = Key::Space;
        MouseButton button = MouseButton::Left;
    };

    TouchScript& press(int frame, int finger, Vec2 position);
    // Moves in equal steps over `frames` frames (at least 1), from where the finger is at
    // `frame`; the last step, in frame + frames - 1, lands on `to`.
    TouchScript& moveTo(int frame, int finger, Vec2 to, int frames = 1);
    TouchScript& release(int frame, int finger);
    TouchScript& cancel(int frame, int finger);
    // Press at `frame`, release one frame later.
    TouchScript& tap(int frame, int finger, Vec2 position);
    // Press at `frame`, move over `frames` frames from the next one, release after that.
    TouchScript& drag(int frame, int finger, Vec2 from, Vec2 to, int frames);

    TouchScript& keyPress(int frame, Key key);
    TouchScript& keyRelease(int frame, Key key);
    TouchScript& keyTap(int frame, Key key);  // press at frame, release one frame later
    TouchScript& mousePress(int frame, MouseButton button);
    TouchScript& mouseRelease(int frame, MouseButton button);

    // The raw events in frame order. Moves, releases and cancels of a finger that is not
    // down, and presses of one that is, are dropped with a warning.
    std::vector<Event> events() const;
    // One past the last frame with an event.
    int length() const;

private:
    struct Command {
        enum class Kind { Press, MoveTo, Release, Cancel, Key, Mouse };
        Kind kind;
        int frame;
        int finger = 0;
        Vec2 position{0, 0};
        int frames = 1;
        Key key = Key::Space;
        MouseButton button = MouseButton::Left;
        bool down = true;
    };
    TouchScript& add(Command command);
    std::vector<Command> commands_;
};

}  // namespace eng
