/*
 * Records finger, key and mouse commands and unfolds them into raw events. The builder methods
 * only append to the command list, in any frame order; whether a finger is really down is not
 * known until the events are built. That step expands moves into one step per frame, sorts
 * everything by frame, and replays it while tracking each pressed finger, dropping what does not
 * fit.
 */
#include "engine/headless/TouchScript.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace eng {

// Drops only the one command: a tap at frame -1 loses its press but keeps its release at frame 0,
// which is then dropped with its own warning when the events are built.
TouchScript& TouchScript::add(Command command) {
    if (command.frame < 0) {
        log::warning("touch script: an event at frame " + std::to_string(command.frame) + " is dropped");
        return *this;
    }
    commands_.push_back(command);
    return *this;
}

TouchScript& TouchScript::press(int frame, int finger, Vec2 position) {
    return add({Command::Kind::Press, frame, finger, position});
}
// At least one frame, because the count later divides the distance of the move.
TouchScript& TouchScript::moveTo(int frame, int finger, Vec2 to, int frames) {
    return add({Command::Kind::MoveTo, frame, finger, to, std::max(frames, 1)});
}
TouchScript& TouchScript::release(int frame, int finger) { return add({Command::Kind::Release, frame, finger}); }
TouchScript& TouchScript::cancel(int frame, int finger) { return add({Command::Kind::Cancel, frame, finger}); }

TouchScript& TouchScript::tap(int frame, int finger, Vec2 position) {
    return press(frame, finger, position).release(frame + 1, finger);
}

TouchScript& TouchScript::drag(int frame, int finger, Vec2 from, Vec2 to, int frames) {
    frames = std::max(frames, 1);
    // A drag at frame 10 over 5 frames presses at 10, moves in 11 to 15 and releases at 16.
    return press(frame, finger, from).moveTo(frame + 1, finger, to, frames).release(frame + 1 + frames, finger);
}

TouchScript& TouchScript::keyPress(int frame, Key key) {
    Command c{Command::Kind::Key, frame};
    c.key = key;
    return add(c);
}
TouchScript& TouchScript::keyRelease(int frame, Key key) {
    Command c{Command::Kind::Key, frame};
    c.key = key;
    // down starts out true, so only the release commands need to set it.
    c.down = false;
    return add(c);
}
TouchScript& TouchScript::keyTap(int frame, Key key) { return keyPress(frame, key).keyRelease(frame + 1, key); }

TouchScript& TouchScript::mousePress(int frame, MouseButton button) {
    Command c{Command::Kind::Mouse, frame};
    c.button = button;
    return add(c);
}
TouchScript& TouchScript::mouseRelease(int frame, MouseButton button) {
    Command c{Command::Kind::Mouse, frame};
    c.button = button;
    c.down = false;
    return add(c);
}

// A 10-frame move at frame 5 has its last step at 14 and gives 15; an empty script gives 0.
// Commands that the replay would drop are counted as well.
int TouchScript::length() const {
    int last = -1;
    for (const Command& c : commands_)
        last = std::max(last, c.kind == Command::Kind::MoveTo ? c.frame + c.frames - 1 : c.frame);
    return last + 1;
}

std::vector<TouchScript::Event> TouchScript::events() const {
    using Kind = Event::Kind;
    // Unfold the commands into per-frame events, then replay them in frame order so that
    // each move starts where its finger really is.
    struct Step {
        int frame;
        std::size_t order;  // the command's place, to keep same-frame events in script order
        int part;           // the step of a move
        const Command* command;
    };
    std::vector<Step> steps;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        int parts = c.kind == Command::Kind::MoveTo ? c.frames : 1;
        // The stored pointer stays valid because commands_ is not changed while the events are
        // built.
        for (int p = 0; p < parts; ++p) steps.push_back({c.frame + p, i, p, &c});
    }
    // Commands may be added out of frame order, so without this sort a press could be replayed
    // after the release that follows it in time.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });

    // Starts are kept per command, so two overlapping moves of one finger each interpolate from
    // their own origin; within a frame the one added later sets the final position.
    struct FingerState {
        Vec2 position;
        std::map<std::size_t, Vec2> moveStart;  // where each running move began
    };
    // Holds just the pressed fingers: an entry appears on a press and goes on a release or cancel,
    // taking its move starts with it.
    std::map<int, FingerState> down;
    std::vector<Event> out;
    auto warn = [](const Command& c, const char* what) {
        log::warning("touch script: frame " + std::to_string(c.frame) + ": " + what + " finger " +
                     std::to_string(c.finger) + " is dropped");
    };
    for (const Step& s : steps) {
        const Command& c = *s.command;
        Event e;
        e.frame = s.frame;
        e.finger = c.finger;
        switch (c.kind) {
            case Command::Kind::Press:
                if (down.count(c.finger)) {
                    warn(c, "a press of the already pressed");
                    continue;
                }
                down[c.finger].position = c.position;
                e.kind = Kind::FingerDown;
                e.position = c.position;
                break;
            case Command::Kind::MoveTo: {
                auto it = down.find(c.finger);
                if (it == down.end()) {
                    // Warns on the first step only, so a long move gives one warning, and a move
                    // cut off by a release ends silently.
                    if (s.part == 0) warn(c, "a move of the released");
                    continue;
                }
                FingerState& f = it->second;
                if (s.part == 0) f.moveStart[s.order] = f.position;
                auto start = f.moveStart.find(s.order);
                // Also skips the rest of a move that began before its finger was pressed, since no
                // start was recorded for it.
                if (start == f.moveStart.end()) continue;  // pressed again mid-move
                // The + 1 makes the first step already move and the last one land exactly: from 0
                // to 100 over 4 frames gives 25, 50, 75, 100.
                float t = float(s.part + 1) / float(c.frames);
                f.position = start->second + (c.position - start->second) * t;
                e.kind = Kind::FingerMove;
                e.position = f.position;
                break;
            }
            case Command::Kind::Release:
            case Command::Kind::Cancel: {
                auto it = down.find(c.finger);
                if (it == down.end()) {
                    warn(c, c.kind == Command::Kind::Release ? "a release of the unpressed" : "a cancel of the unpressed");
                    continue;
                }
                // Release and cancel commands carry no position, so the event takes the last one
                // the finger reached.
                e.position = it->second.position;
                e.kind = c.kind == Command::Kind::Release ? Kind::FingerUp : Kind::FingerCancel;
                down.erase(it);
                break;
            }
            // Keys and buttons are passed on without checking that a release has a matching press.
            case Command::Kind::Key:
                e.kind = c.down ? Kind::KeyPress : Kind::KeyRelease;
                e.key = c.key;
                break;
            case Command::Kind::Mouse:
                e.kind = c.down ? Kind::MousePress : Kind::MouseRelease;
                e.button = c.button;
                break;
        }
        // Each continue above goes on to the next step of the loop, so a dropped step never gets
        // here.
        out.push_back(e);
    }
    return out;
}

}  // namespace eng
