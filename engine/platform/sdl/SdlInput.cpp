/*
 * Translates one SDL event at a time into calls on the engine's input, converting positions to
 * bottom-left pixels on the way. Touches and the left mouse button both end up as fingers, so code
 * that reads fingers works with either. SDL can report one physical action twice, as a touch and
 * as a mouse event; the copy is swallowed here and still counts as handled. The table of live
 * finger ids is shared by all calls, so a finger keeps its number from down to up.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <map>
#include <optional>

namespace eng::sdl {

namespace {
// Touch positions arrive as fractions of the window from the top-left, so y is flipped before
// scaling: y 0.25 in a height of 960 gives 720.
Vec2 fromNormalised(float x, float y, WindowSize size) {
    return {x * float(size.width), (1.f - y) * float(size.height)};
}
// Window coordinates (origin top-left, in window points) to pixels with origin bottom-left.
Vec2 fromWindow(int x, int y, WindowSize size, float pixelScale) {
    // The point is scaled before the flip because size is already in pixels: y 100 at scale 2 in a
    // height of 1920 gives 1720.
    return {float(x) * pixelScale, float(size.height) - float(y) * pixelScale};
}
// SDL finger ids are large and arbitrary; each live finger gets the smallest free id.
std::map<SDL_FingerID, int>& liveFingers() {
    static std::map<SDL_FingerID, int> ids;
    return ids;
}
// Returns the number already held by a live finger, so a repeated down does not take a second one.
// Without create an unknown finger gives -1, which the move and up cases use to ignore touches
// whose start was not seen.
int fingerIdFor(SDL_FingerID id, bool create) {
    auto& ids = liveFingers();
    if (auto it = ids.find(id); it != ids.end()) return it->second;
    if (!create) return -1;
    int next = kFirstTouchFingerId;
    // The map is ordered by SDL id, not by our number, so the scan repeats until a full pass finds
    // no clash. With numbers 2 then 1 in map order, the first pass moves next from 1 to 2, the
    // second to 3, and the third confirms 3.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& entry : ids)
            if (entry.second == next) {
                taken = true;
                ++next;
            }
    }
    ids[id] = next;
    return next;
}
void releaseFingerId(SDL_FingerID id) { liveFingers().erase(id); }

std::optional<Key> keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F12: return Key::F12;
        default: return std::nullopt;
    }
}
}  // namespace

bool applyInputEvent(const SDL_Event& event, Input& input, WindowSize size, float pixelScale) {
    switch (event.type) {
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse, handled below
            input.fingerDown(fingerIdFor(event.tfinger.fingerId, true), fromNormalised(event.tfinger.x, event.tfinger.y, size));
            return true;
        }
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int id = fingerIdFor(event.tfinger.fingerId, false);
            if (id >= 0) input.fingerMove(id, fromNormalised(event.tfinger.x, event.tfinger.y, size));
            return true;
        }
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int id = fingerIdFor(event.tfinger.fingerId, false);
            if (id >= 0) input.fingerUp(id, fromNormalised(event.tfinger.x, event.tfinger.y, size));
            // Freed only after the up has been delivered, so the number can go to the next finger
            // that lands.
            releaseFingerId(event.tfinger.fingerId);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // synthesised from a finger
            Vec2 p = fromWindow(event.button.x, event.button.y, size, pixelScale);
            // The position is updated before the press, so the press is registered with the
            // pointer already in place.
            input.mouseMove(p);
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.mousePress(MouseButton::Left);
                input.fingerDown(kMouseFingerId, p);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.mousePress(MouseButton::Right);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                input.mousePress(MouseButton::Middle);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = fromWindow(event.motion.x, event.motion.y, size, pixelScale);
            input.mouseMove(p);
            // The mouse finger exists only while the left button is held; plain hovering moves
            // just the pointer.
            if (event.motion.state & SDL_BUTTON_LMASK) input.fingerMove(kMouseFingerId, p);
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = fromWindow(event.button.x, event.button.y, size, pixelScale);
            input.mouseMove(p);
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.mouseRelease(MouseButton::Left);
                input.fingerUp(kMouseFingerId, p);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.mouseRelease(MouseButton::Right);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                input.mouseRelease(MouseButton::Middle);
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so holding a key counts as one press.
            if (event.key.repeat) return true;
            if (auto k = keyOf(event.key.keysym.sym)) input.keyPress(*k);
            return true;
        case SDL_KEYUP:
            if (auto k = keyOf(event.key.keysym.sym)) input.keyRelease(*k);
            return true;
        default: return false;
    }
}

}  // namespace eng::sdl
