#pragma once
// The geometry of UI images: simple, nine-sliced and filled quads in local units. Pure
// functions, so the shapes can be checked without a scene.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/VertexStream.h"

namespace eng {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills use Left / Right (Bottom and Top count as Left); vertical fills use
// Bottom / Top (Left and Right count as Bottom); radial fills start at any of the four.
enum class FillOrigin { Bottom, Top, Left, Right };

namespace imagegeometry {

// uv rectangles are (u0, v0, u1, v1): bottom-left and top-right texture coordinates.
void simple(VertexStream& out, const Rect& rect, const Vec4& uv, const Color& color);

// Nine-slice: `border` and `uvBorder` are the insets (left, bottom, right, top) in local
// units and in texture coordinates. Borders wider than the rectangle shrink in proportion.
// Empty cells are left out; the centre only when fillCenter.
void sliced(VertexStream& out, const Rect& rect, const Vec4& uv, Vec4 border, const Vec4& uvBorder,
            const Color& color, bool fillCenter = true);

// The part of the rectangle a fill of `amount` (0..1) shows, with uvs cut to match.
// Horizontal keeps the fraction next to the origin's side; vertical from the bottom keeps
// the bottom fraction. Radial 360 sweeps amount x 360 degrees around the centre, starting
// from the middle of the origin's edge, clockwise or not as seen on the screen; the sweep
// is measured in the rectangle's normalised square (so 1/8 reaches a corner whatever the
// aspect) and cut into the four quadrants around the centre, one quad each (centre, start
// of the quadrant's wedge, the corner or the wedge's end, the wedge's end).
void filled(VertexStream& out, const Rect& rect, const Vec4& uv, FillMethod method, FillOrigin origin,
            float amount, bool clockwise, const Color& color);

// The largest rectangle of the sprite's aspect inside `rect`, placed by the pivot.
Rect preserveAspect(const Rect& rect, Vec2 spriteSize, Vec2 pivot);

}  // namespace imagegeometry
}  // namespace eng
