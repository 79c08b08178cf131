/*
 * Turns the browser's touch and mouse events into finger and mouse calls on the engine's input.
 * listenForInput() fills the one static Listener and registers the callbacks, which find it again
 * through listener(). Each event's position is scaled and flipped by toPixels(), and touches also
 * go through the finger table, which lives from a touch's start to its end or cancel.
 */
#include "engine/platform/web/WebInput.h"

#include <map>

#include <emscripten/html5.h>

#include "engine/input/Input.h"
#include "engine/platform/web/WebCanvas.h"

namespace eng::web {

namespace {

inline constexpr int kMouseFingerId = 0;
inline constexpr int kFirstTouchFingerId = 1;

struct Listener {
    Input* input = nullptr;
    std::function<CanvasSize()> size;
    std::map<long, int> fingers;  // the browser's touch identifier to our finger id

    // CSS y runs downwards from the top, ours upwards: in a buffer 1600 high at ratio 2.5, a CSS y
    // of 100 becomes 1600 - 250 = 1350.
    Vec2 toPixels(long cssX, long cssY) const {
        const CanvasSize s = size();
        return {float(cssX) * s.pixelRatio, float(s.height) - float(cssY) * s.pixelRatio};
    }
    // Each live finger gets the smallest free id.
    int fingerFor(long identifier, bool create) {
        if (auto it = fingers.find(identifier); it != fingers.end()) return it->second;
        if (!create) return -1;
        int next = kFirstTouchFingerId;
        // The map is ordered by the browser's identifiers, not by our ids, so one pass is not
        // enough: with ids met in the order 2, 1 the first pass moves next from 1 to 2, the second
        // to 3, and the third finds it free.
        for (bool taken = true; taken;) {
            taken = false;
            for (const auto& entry : fingers)
                if (entry.second == next) {
                    taken = true;
                    ++next;
                }
        }
        fingers[identifier] = next;
        return next;
    }
};

Listener& listener() {
    static Listener l;
    return l;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    Listener& l = listener();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that stayed as they were; without this they would be
        // pressed or moved again.
        if (!t.isChanged) continue;
        const Vec2 p = l.toPixels(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            l.input->fingerDown(l.fingerFor(t.identifier, true), p);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            // Moves and ends never create an id, so a touch whose start was not seen here is
            // ignored.
            if (int id = l.fingerFor(t.identifier, false); id >= 0) l.input->fingerMove(id, p);
        } else {
            if (int id = l.fingerFor(t.identifier, false); id >= 0) l.input->fingerUp(id, p);
            // Frees the id for the next finger. A cancelled touch comes this way too and is lifted
            // like an ended one.
            l.fingers.erase(t.identifier);
        }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    Listener& l = listener();
    const Vec2 p = l.toPixels(event->targetX, event->targetY);
    l.input->mouseMove(p);
    const MouseButton button =
        event->button == 2 ? MouseButton::Right : event->button == 1 ? MouseButton::Middle : MouseButton::Left;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            l.input->mousePress(button);
            if (button == MouseButton::Left) l.input->fingerDown(kMouseFingerId, p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // A move event names no pressed button, so the held ones are read from the bit mask,
            // where bit 0 is the left. Finger 0 thus moves only during a drag, while the mouse
            // position follows every event.
            if (event->buttons & 1) l.input->fingerMove(kMouseFingerId, p);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            l.input->mouseRelease(button);
            if (button == MouseButton::Left) l.input->fingerUp(kMouseFingerId, p);
            break;
        default: break;
    }
    return EM_TRUE;
}

}  // namespace

// The input and whatever `size` refers to must outlive the page's events. There is one listener,
// so a second call replaces both for all canvases.
void listenForInput(const char* selector, Input& input, std::function<CanvasSize()> size) {
    Listener& l = listener();
    l.input = &input;
    l.size = std::move(size);
    emscripten_set_touchstart_callback(selector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(selector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(selector, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(selector, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(selector, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(selector, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(selector, nullptr, EM_FALSE, onMouse);
}

}  // namespace eng::web
