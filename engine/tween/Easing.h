#pragma once
// Easing curves for tweens: each maps progress t in [0, 1] to a curve value with
// ease(e, 0) = 0 and ease(e, 1) = 1. EaseOutBack overshoots 1 on the way.
#include <string_view>

namespace eng {

enum class Easing {
    Linear,
    EaseOutQuad,
    EaseOutCirc,
    EaseOutQuint,
    EaseOutBack,  // overshoot 1.70158
};

// t is clamped to [0, 1] first (NaN counts as 0), so the endpoints are exact.
float ease(Easing easing, float t);

std::string_view easingName(Easing easing);

}  // namespace eng
