/*
 * Collects raw input between frames and turns it into one stable snapshot per frame. The event
 * methods only set flags on a finger or fill the pending sets; beginFrame reads those, rebuilds
 * the touches and the down and up sets, updates what is held, and carries over what must wait a
 * frame. Events therefore have to arrive before beginFrame to show in that frame.
 */
#include "engine/input/Input.h"

namespace eng {

void Input::fingerDown(int id, Vec2 position) {
    Finger f;
    f.position = position;
    f.lastFramePosition = position;
    f.began = true;
    fingers_[id] = f;
}

void Input::fingerMove(int id, Vec2 position) {
    auto it = fingers_.find(id);
    // Once released, a finger keeps the position where it was lifted until it is reported as
    // Ended.
    if (it == fingers_.end() || it->second.released) return;
    // A move to the same place leaves the flag alone, so the finger still reads as Stationary.
    if (it->second.position != position) it->second.moved = true;
    it->second.position = position;
}

void Input::fingerUp(int id, Vec2 position) {
    // The move must come first, since a released finger ignores moves.
    fingerMove(id, position);
    fingerUp(id);
}

void Input::fingerUp(int id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) it->second.released = true;
}

void Input::fingerCancel(int id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) it->second.canceled = true;
}

void Input::keyPress(Key k) { pendingDown_.insert(k); }
void Input::keyRelease(Key k) { pendingUp_.insert(k); }
void Input::mousePress(MouseButton b) { pendingMouseDown_.insert(b); }
void Input::mouseRelease(MouseButton b) { pendingMouseUp_.insert(b); }

// Marks things for the next beginFrame instead of clearing them, so the game still sees the
// cancelled touches and the key and button releases.
void Input::cancelAll() {
    for (auto& [id, f] : fingers_) f.canceled = true;
    for (Key k : keysHeld_) pendingUp_.insert(k);
    for (MouseButton b : mouseHeld_) pendingMouseUp_.insert(b);
}

void Input::beginFrame() {
    touches_.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastFramePosition;
        bool remove = false;
        // The released and canceled flags survive this first report: a finger pressed and lifted
        // between two frames reads Began now and Ended in the next. Movement before the first
        // report shows in the position but not in the delta.
        if (!f.reported) {
            // A press is always seen as Began first, even if it was released already.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.reported = true;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            remove = true;
        } else if (f.released) {
            // Movement in the final frame is not reported as Moved; it shows only in this touch's
            // delta.
            t.phase = TouchPhase::Ended;
            remove = true;
        } else if (f.moved) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        f.began = false;
        f.moved = false;
        f.lastFramePosition = f.position;
        touches_.push_back(t);
        // The touch has been copied out by now, so the finger can go; erase returns the next valid
        // iterator.
        it = remove ? fingers_.erase(it) : std::next(it);
    }

    keysDown_.clear();
    keysUp_.clear();
    // A press of a key that is already held makes no new down edge.
    for (Key k : pendingDown_)
        if (!keysHeld_.count(k)) {
            keysDown_.insert(k);
            keysHeld_.insert(k);
        }
    // Keys that went down just above are left for the next frame, so down and up never show
    // together.
    for (Key k : pendingUp_)
        if (keysHeld_.count(k) && !keysDown_.count(k)) {
            keysUp_.insert(k);
            keysHeld_.erase(k);
        }
    // A key pressed and released within one frame is released on the next.
    std::set<Key> carry;
    for (Key k : pendingUp_)
        if (keysDown_.count(k)) carry.insert(k);
    pendingDown_.clear();
    // Only the carried releases remain; one for a key that was not held is forgotten here.
    pendingUp_ = carry;

    mouseDown_.clear();
    mouseUp_.clear();
    for (MouseButton b : pendingMouseDown_)
        if (!mouseHeld_.count(b)) {
            mouseDown_.insert(b);
            mouseHeld_.insert(b);
        }
    std::set<MouseButton> mouseCarry;
    for (MouseButton b : pendingMouseUp_) {
        // Tested before the held set, because a button pressed this frame is already in both.
        if (mouseDown_.count(b)) {
            mouseCarry.insert(b);
        } else if (mouseHeld_.count(b)) {
            mouseUp_.insert(b);
            mouseHeld_.erase(b);
        }
    }
    pendingMouseDown_.clear();
    pendingMouseUp_ = mouseCarry;
}

}  // namespace eng
