#pragma once
// Values of a particle effect that are a constant or random between two, and the small
// curves over a particle's life.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace eng {

// A constant, or uniformly random between min and max for each particle.
// JSON: a number, or [min, max].
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float v) : min(v), max(v) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float sample(Random& random) const { return min == max ? min : random.range(min, max); }
    static MinMaxFloat fromJson(const nlohmann::json& j);
};

// A constant colour, or a random blend between two for each particle.
// JSON: a colour ([r, g, b, a] or "#rrggbb"), or a list of two colours.
struct MinMaxColor {
    Color min = Color::white();
    Color max = Color::white();

    MinMaxColor() = default;
    MinMaxColor(const Color& c) : min(c), max(c) {}
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
    Color sample(Random& random) const { return min == max ? min : lerp(min, max, random.value01()); }
    static MinMaxColor fromJson(const nlohmann::json& j);
};

// Start to end over a particle's life (linear). Colour curves multiply the start colour,
// size curves the start size. Off: constant 1.
struct ColorOverLifetime {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white();
    Color evaluate(float t) const { return enabled ? lerp(start, end, t) : Color::white(); }
};

struct SizeOverLifetime {
    bool enabled = false;
    float start = 1;
    float end = 1;
    float evaluate(float t) const { return enabled ? eng::lerp(start, end, t) : 1.f; }
};

}  // namespace eng
