#pragma once
// What a behaviour's pointer callbacks receive (onPointerDown, onPointerUp, onPointerEnter,
// onPointerExit, onPointerClick). Touches are pointers; the mouse arrives as finger 0.
#include "engine/core/Math.h"

namespace eng {

class SceneObject;

struct PointerEvent {
    Vec2 position{0, 0};       // pixels, origin bottom-left
    int pointerId = 0;         // the finger id
    Vec2 pressPosition{0, 0};  // where this pointer went down
    // The object whose graphic is under the pointer now (null when none); the receiver may
    // be that object or the ancestor that handles the event. Valid during the call only.
    SceneObject* hitObject = nullptr;
};

}  // namespace eng
