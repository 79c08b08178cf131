/*
 * Computes the value of an easing curve at a given progress and supplies printable names for the
 * curves.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace eng {

float ease(Easing easing, float t) {
    // Written as a negation so that NaN, which fails every comparison, also lands here.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    const float u = 1.f - t;  // remaining progress
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::EaseOutQuad:
            return 1.f - u * u;
        case Easing::EaseOutCirc:
            return std::sqrt(1.f - u * u);
        case Easing::EaseOutQuint:
            return 1.f - u * u * u * u * u;
        case Easing::EaseOutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.f;
            // At t = 0.5 this gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25, about 1.088.
            return 1.f - c3 * u * u * u + c1 * u * u;
        }
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view easingName(Easing easing) {
    switch (easing) {
        case Easing::Linear: return "Linear";
        case Easing::EaseOutQuad: return "EaseOutQuad";
        case Easing::EaseOutCirc: return "EaseOutCirc";
        case Easing::EaseOutQuint: return "EaseOutQuint";
        case Easing::EaseOutBack: return "EaseOutBack";
    }
    return "?";
}

}  // namespace eng
