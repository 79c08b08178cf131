#pragma once
// A flat-shaded mesh (every triangle's corners share one normal and colour) drawn with the
// colour of each triangle's last corner, as a `flat` shader input takes it: corners that only
// place a triangle may be shared with its neighbours whatever their normal, so a flower head
// that repeats each corner for each of its faces needs about half the vertices.
#include <memory>

#include "engine/render/Mesh.h"

namespace eng {

// The indexed copy (named "<name> (Flat)") with the same triangles, each turned so that its
// last corner carries its normal and colour; null when some triangle is not flat, or when
// sharing would not save a quarter of the vertices. Without `keepUvs` (for a material with no
// texture) the copy has no uvs, so corners of faces that meet share even where their uvs
// differ: a box's 24 corners become 8 or so.
std::shared_ptr<Mesh> flatIndexedMesh(const Mesh& mesh, bool keepUvs = true);

}  // namespace eng
