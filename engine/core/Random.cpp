#include "engine/core/Random.h"

#include <limits>

namespace eng {

// Our own mapping of the generator onto a range, not std::uniform_int_distribution, whose
// mapping differs between standard libraries: one seed must give one course everywhere.
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Draws below 2^64 mod span would make the low values likelier: draw again.
    const std::uint64_t reject = (std::numeric_limits<std::uint64_t>::max() - span + 1) % span;
    std::uint64_t draw = engine_();
    while (draw < reject) draw = engine_();
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    double u = double(engine_()) / double(std::mt19937_64::max());  // [0, 1]
    return float(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace eng
