#pragma once
// The one place the game asks about fingers on the screen: a single touch state per frame
// and the screen position of a touch. No state of its own; every call reads the current
// world's input afresh.
#include <cstdint>

#include "engine/core/Math.h"

class LusInputController {
public:
    // The first five values are the platform's touch phases, passed through unchanged.
    enum class TouchInfo : std::int32_t {
        None = 99,
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
        PinchInOutBegan = 5,
        PinchInOut = 6,
    };
    enum class TouchMode : std::int32_t {
        Move = 0,
        PinchInOut = 1,
    };

    // maltiTapOn false: the first finger's phase. True: two fingers are a pinch (Began when
    // either began this frame), any other count but one is None.
    static TouchInfo GetTouch(bool maltiTapOn);
    // Pixels of touch `_touchCount` (an index) as (x, y, 0); (0, 0, 0) with no finger down.
    static eng::Vec3 GetTouchPosition(int _touchCount);
};
