/*
 * Builds the quads for plain, nine-sliced and partly filled images, and fits a rectangle to a
 * sprite's proportions. The functions keep no state: each shape appends to the stream it is given,
 * and positions and uvs are cut by the same fractions so the picture is not distorted by a partial
 * fill. A uv range is packed as x, y for the low corner and z, w for the high one.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng::imagegeometry {

namespace {

UiVertex vertex(Vec2 position, Vec2 uv, const Color& color) { return {position, uv, color}; }

// Positive angles turn counterclockwise with y up: (0, -1) turned by a quarter becomes (1, 0).
Vec2 rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a ray from the centre of the square [-1, 1]^2 leaves it.
Vec2 toSquareEdge(Vec2 d) {
    // Dividing by the larger component puts it at 1 or -1, so (0.5, 0.25) becomes (1, 0.5).
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return m > 0 ? d / m : Vec2(0);
}

Vec2 startDirection(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return {0, -1};
        case FillOrigin::Top: return {0, 1};
        case FillOrigin::Left: return {-1, 0};
        case FillOrigin::Right: return {1, 0};
    }
    return {0, -1};
}

// Fans up to four quads around the centre, one per quarter turn. Each quarter starts at the middle
// of a side, so it has one corner of the rectangle halfway through. At amount 0.3 the sweep is 108
// degrees: the first quad covers 0 to 90 through the corner at 45, the second 90 to 108, and the
// third quarter ends the loop.
void radial(VertexStream& out, const Rect& rect, const Vec4& uv, FillOrigin origin, float amount, bool clockwise,
            const Color& color) {
    const Vec2 centre = rect.center(), half = rect.size() * 0.5f;
    const Vec2 uvCentre((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f), uvHalf((uv.z - uv.x) * 0.5f, (uv.w - uv.y) * 0.5f);
    const Vec2 start = startDirection(origin);
    const float sweep = amount * 2.f * kPi, quarter = kPi * 0.5f;
    // Screen clockwise is a negative turn with y up.
    auto at = [&](float angle) {
        // The angle is measured on the square and then scaled by each half size, so corners fall
        // at 45 degrees whatever the rectangle's proportions, and the uvs follow the same point.
        Vec2 n = toSquareEdge(rotate(start, clockwise ? -angle : angle));
        return vertex(centre + n * half, uvCentre + n * uvHalf, color);
    };
    const UiVertex middle = vertex(centre, uvCentre, color);
    for (int k = 0; k < 4; ++k) {
        float lo = float(k) * quarter, hi = std::min(sweep, float(k + 1) * quarter);
        if (hi <= lo) break;
        float corner = lo + quarter * 0.5f;
        UiVertex end = at(hi);
        // Leaving out the corner would cut it off the shape. When the sweep stops before it, the
        // end point is used twice and the quad collapses to a triangle.
        out.addQuad(middle, at(lo), hi > corner ? at(corner) : end, end);
    }
}

}  // namespace

void simple(VertexStream& out, const Rect& r, const Vec4& uv, const Color& color) {
    out.addRect(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

void sliced(VertexStream& out, const Rect& r, const Vec4& uv, Vec4 border, const Vec4& uvBorder, const Color& color,
            bool fillCenter) {
    const float w = std::abs(r.width), h = std::abs(r.height);
    // Borders too wide for the rectangle shrink in proportion: 30 and 30 in a width of 40 become
    // 20 and 20. uvBorder stays as it is, so the border art is squeezed, not cropped.
    if (border.x + border.z > w && border.x + border.z > 0) {
        float k = w / (border.x + border.z);
        border.x *= k;
        border.z *= k;
    }
    if (border.y + border.w > h && border.y + border.w > 0) {
        float k = h / (border.y + border.w);
        border.y *= k;
        border.w *= k;
    }
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.z - uvBorder.z, uv.z};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.w - uvBorder.w, uv.w};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // A column or row of no size, such as the one for a missing border, would only add an
            // empty quad.
            if (xs[x + 1] - xs[x] == 0 || ys[y + 1] - ys[y] == 0) continue;
            out.addRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
        }
}

void filled(VertexStream& out, const Rect& r, const Vec4& uv, FillMethod method, FillOrigin origin, float amount,
            bool clockwise, const Color& color) {
    amount = clamp01(amount);
    if (amount <= 0) return;
    Vec2 lo = r.min(), hi = r.max();
    Vec2 uvLo(uv.x, uv.y), uvHi(uv.z, uv.w);
    switch (method) {
        case FillMethod::Horizontal:
            // Only Right changes the direction; Bottom and Top fill from the left like Left. With
            // x from 0 to 200 and amount 0.25, Right keeps 150 to 200 and the last quarter of the
            // u range.
            if (origin == FillOrigin::Right) {
                lo.x = hi.x - r.width * amount;
                uvLo.x = uvHi.x - (uv.z - uv.x) * amount;
            } else {
                hi.x = lo.x + r.width * amount;
                uvHi.x = uvLo.x + (uv.z - uv.x) * amount;
            }
            break;
        case FillMethod::Vertical:
            // Likewise, only Top fills downwards, and the other origins fill from the bottom.
            if (origin == FillOrigin::Top) {
                lo.y = hi.y - r.height * amount;
                uvLo.y = uvHi.y - (uv.w - uv.y) * amount;
            } else {
                hi.y = lo.y + r.height * amount;
                uvHi.y = uvLo.y + (uv.w - uv.y) * amount;
            }
            break;
        case FillMethod::Radial360: radial(out, r, uv, origin, amount, clockwise, color); return;
    }
    out.addRect(lo, hi, uvLo, uvHi, color);
}

// Shrinks one side and shares the freed space by the pivot, so the pivot point stays where it was.
// A square sprite in a 200 by 100 rectangle becomes 100 by 100, moved right by 50 for a pivot of
// 0.5. Sizes of 0 or less return the rectangle unchanged, which also avoids dividing by zero.
Rect preserveAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = spriteSize.x / spriteSize.y, rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

}  // namespace eng::imagegeometry
