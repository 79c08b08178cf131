#pragma once
// Touches, keys and mouse buttons as a per-frame snapshot. A platform (SDL, or a headless
// script) reports raw finger and key events at any time; beginFrame() turns what arrived
// since the last frame into this frame's touch phases.
#include <map>
#include <set>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // since the last frame
};

enum class Key { Space, Escape, Return, Left, Right, Up, Down, F12 };
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
public:
    // --- what the game reads ---
    int touchCount() const { return int(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(std::size_t(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(Key k) const { return keysDown_.count(k) > 0; }  // pressed this frame
    bool keyHeld(Key k) const { return keysHeld_.count(k) > 0; }
    bool keyUp(Key k) const { return keysUp_.count(k) > 0; }      // released this frame
    bool mouseDown(MouseButton b) const { return mouseDown_.count(b) > 0; }
    bool mouseHeld(MouseButton b) const { return mouseHeld_.count(b) > 0; }
    bool mouseUp(MouseButton b) const { return mouseUp_.count(b) > 0; }
    Vec2 mousePosition() const { return mousePosition_; }

    // --- what a platform reports ---
    void fingerDown(int id, Vec2 position);
    void fingerMove(int id, Vec2 position);
    void fingerUp(int id, Vec2 position);
    void fingerUp(int id);
    void fingerCancel(int id);
    void keyPress(Key k);
    void keyRelease(Key k);
    void mousePress(MouseButton b);
    void mouseRelease(MouseButton b);
    void mouseMove(Vec2 position) { mousePosition_ = position; }
    // Drops every finger and key, as when the window loses focus.
    void cancelAll();

    // Frame step: builds this frame's snapshot from the events since the last one.
    void beginFrame();

private:
    struct Finger {
        Vec2 position{0, 0};
        Vec2 lastFramePosition{0, 0};
        bool began = false;       // down since the last frame
        bool moved = false;
        bool released = false;
        bool canceled = false;
        bool reported = false;    // has appeared in a snapshot
    };
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    std::set<Key> keysHeld_, keysDown_, keysUp_, pendingDown_, pendingUp_;
    std::set<MouseButton> mouseHeld_, mouseDown_, mouseUp_, pendingMouseDown_, pendingMouseUp_;
    Vec2 mousePosition_{0, 0};
};

}  // namespace eng
