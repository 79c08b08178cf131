#pragma once
// The geometry a UI graphic hands to the renderer: vertices and a triangle list over them.
//
// Positions are in the plane of the graphic's root canvas: screen pixels (origin bottom-left)
// for screen-space canvases, the canvas object's local units for world-space canvases. While
// mesh effects run they are still in the graphic's own local units (relative to its pivot,
// y up); the graphic maps them to the canvas plane afterwards.
//
// Quads are four vertices in the order top-left, top-right, bottom-right, bottom-left, with
// the triangles (0, 1, 2) and (2, 3, 0). Expanded as a triangle list (triangleList()), a quad
// becomes six vertices: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color = Color::white();
};

struct VertexStream {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    void addVertex(const UiVertex& v) { vertices.push_back(v); }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Four vertices in quad order (top-left, top-right, bottom-right, bottom-left).
    void addQuad(const UiVertex& topLeft, const UiVertex& topRight, const UiVertex& bottomRight,
                 const UiVertex& bottomLeft);
    // An axis-aligned quad from `min` to `max` with uvs from `uvMin` to `uvMax`.
    void addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);

    // One vertex per triangle corner, in index order.
    std::vector<UiVertex> triangleList() const;
    // Replaces the stream by a plain triangle list (three vertices per triangle).
    void setTriangleList(std::vector<UiVertex> list);

    // Sum of the triangles' areas (positions as they are).
    float area() const;
};

}  // namespace eng
