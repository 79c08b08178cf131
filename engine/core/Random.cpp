/*
 * Both overloads draw from the same seeded engine, so the order of calls shapes the results; an
 * empty range returns its minimum without using up a draw.
 */
#include "engine/core/Random.h"

namespace eng {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    double u = double(engine_()) / double(std::mt19937_64::max());  // [0, 1]
    return float(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace eng
