/*
 * Works in two passes over a grid laid on the mesh's bounds. The first adds every vertex to its
 * cell's sums and remembers the cell; the second rewrites each triangle in terms of cells and
 * turns a cell into an output vertex when a kept triangle first needs it. Cells that no kept
 * triangle uses therefore leave no stray vertices. The stored bounds must already fit the
 * positions, as they set the cell size.
 */
#include "engine/render/MeshSimplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace eng {

std::shared_ptr<Mesh> simplifiedMesh(const Mesh& mesh, int cells) {
    cells = std::max(cells, 1);
    auto low = std::make_shared<Mesh>();
    low->name = mesh.name + " (Low)";
    const Vec3 lo = mesh.bounds.min();
    const Vec3 size = mesh.bounds.size();
    // With 4 cells from -0.5 over an extent of 1, v = 0.1 gives 2.4, so cell 2; v = 0.5 gives 4
    // and is clamped to the last cell, 3. A flat axis, as in a plane, has one layer, which avoids
    // dividing by zero.
    auto axisCell = [&](float v, float from, float extent) {
        if (extent <= 1e-12f) return 0;
        return std::clamp(int(std::floor((v - from) / extent * float(cells))), 0, cells - 1);
    };
    struct Cell {
        Vec3 position{0}, normal{0}, firstNormal{0, 1, 0};
        Vec2 uv{0};
        Vec4 color{0};
        int count = 0;
        int vertex = -1;  // index in the copy
    };
    std::vector<Cell> grid(std::size_t(cells * cells * cells));
    std::vector<std::size_t> cellOf(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        // x runs fastest, then y, then z: with 4 cells, (1, 2, 3) is 1 + 4 * (2 + 4 * 3) = 57.
        auto c = std::size_t(axisCell(p.x, lo.x, size.x) +
                             cells * (axisCell(p.y, lo.y, size.y) + cells * axisCell(p.z, lo.z, size.z)));
        cellOf[i] = c;
        Cell& cell = grid[c];
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        if (cell.count == 0) cell.firstNormal = n;
        cell.position += p;
        cell.normal += n;
        if (i < mesh.uvs.size()) cell.uv += mesh.uvs[i];
        cell.color += i < mesh.colors.size() ? mesh.colors[i].vec() : Vec4(1);
        ++cell.count;
    }
    // Called only for cells that hold a vertex, so count is at least 1 in the division.
    auto vertexOf = [&](std::size_t c) {
        Cell& cell = grid[c];
        if (cell.vertex >= 0) return std::uint32_t(cell.vertex);
        const float k = 1.f / float(cell.count);
        cell.vertex = int(low->positions.size());
        low->positions.push_back(cell.position * k);
        float len = glm::length(cell.normal);
        // Both faces of a thin petal cancel out; keep one of them then.
        low->normals.push_back(len > 0.1f * float(cell.count) ? cell.normal / len : cell.firstNormal);
        if (!mesh.uvs.empty()) low->uvs.push_back(cell.uv * k);
        if (!mesh.colors.empty()) {
            Vec4 c4 = cell.color * k;
            low->colors.push_back(Color(c4.x, c4.y, c4.z, c4.w));
        }
        return std::uint32_t(cell.vertex);
    };
    std::set<std::array<std::size_t, 3>> seen;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> corner = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (corner[0] >= cellOf.size() || corner[1] >= cellOf.size() || corner[2] >= cellOf.size()) continue;
        std::array<std::size_t, 3> key = {cellOf[corner[0]], cellOf[corner[1]], cellOf[corner[2]]};
        // Two corners in one cell leave a line or a point, with nothing to draw.
        if (key[0] == key[1] || key[1] == key[2] || key[0] == key[2]) continue;
        // The same triangle of cells, facing the same way, is drawn once.
        std::array<std::size_t, 3> canonical = key;
        // Rotating the smallest cell to the front keeps the winding: (7, 2, 5) becomes (2, 5, 7),
        // but its back face (7, 5, 2) becomes (2, 7, 5) and is kept as a separate triangle.
        std::rotate(canonical.begin(), std::min_element(canonical.begin(), canonical.end()), canonical.end());
        if (!seen.insert(canonical).second) continue;
        for (std::size_t c : key) low->indices.push_back(vertexOf(c));
    }
    low->recalculateBounds();
    return low;
}

}  // namespace eng
