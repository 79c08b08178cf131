#pragma once
// A lower-detail copy of a mesh for drawing it far away: vertices are merged into a grid of
// cells over the mesh's bounds (each cell becomes one vertex at the average of its corners,
// with their average normal, uv and colour), triangles that collapse are dropped, and the
// rest share the merged vertices. A 700-vertex flower head becomes a few dozen vertices.
#include <memory>

#include "engine/render/Mesh.h"

namespace eng {

// `cells` grid cells along each axis (at least 1). The copy is named "<name> (Low)".
std::shared_ptr<Mesh> simplifiedMesh(const Mesh& mesh, int cells);

}  // namespace eng
