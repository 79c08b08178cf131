/*
 * Picks the 3D pass's size by applying one scale factor to both sides, so the aspect holds up to
 * rounding.
 */
#include "engine/render/SceneScale.h"

#include <algorithm>
#include <cmath>

namespace eng {

SceneSize sceneSizeFor(int width, int height, const SceneScale& scale) {
    if (width <= 0 || height <= 0) return {std::max(width, 0), std::max(height, 0)};
    double f = 1;
    if (scale.factor > 0) {
        f = std::min(double(scale.factor), 1.0);
    } else if (scale.pixelBudget > 0 && double(width) * double(height) > double(scale.pixelBudget)) {
        // The square root spreads the reduction over both sides: 3000x2000 with a budget of
        // 1,500,000 gives 0.5, so 1500x1000.
        f = std::sqrt(double(scale.pixelBudget) / (double(width) * double(height)));
    }
    if (f >= 1) return {width, height};
    return {std::clamp(int(std::lround(width * f)), 1, width), std::clamp(int(std::lround(height * f)), 1, height)};
}

}  // namespace eng
