#pragma once
// An axis-aligned rectangle: a corner (x, y) and a size. Used for sprite rects (pixels, origin
// bottom-left) and camera viewports (normalised 0..1, origin bottom-left).
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
