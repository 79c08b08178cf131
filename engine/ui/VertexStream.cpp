/*
 * Builds, converts and measures indexed triangle geometry. The add calls append to the shared
 * vertex and index arrays, triangleList() expands them to one vertex per corner, and
 * setTriangleList() takes such a list back.
 */
#include "engine/ui/VertexStream.h"

#include <cmath>

namespace eng {

void VertexStream::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void VertexStream::addQuad(const UiVertex& topLeft, const UiVertex& topRight, const UiVertex& bottomRight,
                           const UiVertex& bottomLeft) {
    // Taken before the pushes, so that a quad added to 4 existing vertices gets the triangles (4,
    // 5, 6) and (6, 7, 4).
    auto base = std::uint32_t(vertices.size());
    vertices.push_back(topLeft);
    vertices.push_back(topRight);
    vertices.push_back(bottomRight);
    vertices.push_back(bottomLeft);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}

void VertexStream::addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
    addQuad({{min.x, max.y}, {uvMin.x, uvMax.y}, color}, {{max.x, max.y}, {uvMax.x, uvMax.y}, color},
            {{max.x, min.y}, {uvMax.x, uvMin.y}, color}, {{min.x, min.y}, {uvMin.x, uvMin.y}, color});
}

std::vector<UiVertex> VertexStream::triangleList() const {
    std::vector<UiVertex> out;
    out.reserve(indices.size());
    for (auto i : indices)
        if (i < vertices.size()) out.push_back(vertices[i]);
    return out;
}

void VertexStream::setTriangleList(std::vector<UiVertex> list) {
    // Drops an incomplete last triangle: 8 vertices become 6.
    list.resize(list.size() - list.size() % 3);
    vertices = std::move(list);
    // Corners are not shared in a plain list, so index i is vertex i.
    indices.resize(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = std::uint32_t(i);
}

float VertexStream::area() const {
    float sum = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
            continue;
        Vec2 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
             c = vertices[indices[t + 2]].position;
        // Half the cross product of two edges; the absolute value stops triangles of opposite
        // winding from cancelling out.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

}  // namespace eng
