#pragma once
// Maps SDL events onto the engine's input: fingers as touches (pixels, origin bottom-left),
// the left mouse button as finger 0, the right button and a few keys as they are.
#include <SDL.h>

#include "engine/input/Input.h"

namespace eng::sdl {

struct WindowSize {
    int width = 0;   // drawable size in pixels
    int height = 0;
};

// Returns true when the event was an input event and has been applied.
bool applyInputEvent(const SDL_Event& event, Input& input, WindowSize size, float pixelScale = 1.f);

// The finger id a mouse-driven touch uses.
inline constexpr int kMouseFingerId = 0;
// Real fingers are numbered from here, so they never collide with the mouse's finger.
inline constexpr int kFirstTouchFingerId = 1;

}  // namespace eng::sdl
