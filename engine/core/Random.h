#pragma once
// The game's uniform random source. Seeded, so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 12345) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value01() { return range(0.f, 1.f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
