#pragma once
// Triangle mesh data as the renderer uploads it: per-vertex positions, normals, uvs and
// colours, an index list of triangles, and the bounds of the positions.
//
// Winding: seen from the side its normal points to, a triangle's corners run clockwise
// (left-handed world), so cross(b - a, c - a) points along the outward normal; the renderer
// culls with glFrontFace(GL_CW).
//
// Generated primitives, all centred on the origin (y up):
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (caps at y = +-1)
//   Capsule   diameter 1, height 2 (hemisphere centres at y = +-0.5)
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     10 x 10 in x and z, facing +y, 10 x 10 cells
//   Quad      1 x 1 in x and y, facing -z (towards a camera that looks along +z)
//   Torus     lying in x-z, outer diameter 1, tube diameter 0.3 (y from -0.15 to 0.15)
// They are reachable as Mesh::primitive(kind) and by the resource paths "Primitive/Box",
// "Primitive/Sphere", ... (see Mesh::byPath).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace eng {

class Resources;

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Torus };

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;   // empty or one per position
    std::vector<Vec2> uvs;       // empty or one per position
    std::vector<Color> colors;   // empty or one per position (empty: white)
    std::vector<std::uint32_t> indices;  // three per triangle
    Bounds bounds;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    void recalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void recalculateNormals();
    // Empty when the data is consistent; otherwise what is wrong (attribute counts, an
    // index out of range, an index count that is not a multiple of three).
    std::string validate() const;

    // The shared, generated mesh of a primitive kind.
    static std::shared_ptr<const Mesh> primitive(PrimitiveKind kind);
    static std::optional<PrimitiveKind> primitiveKind(std::string_view name);  // "Box", "Sphere", ...
    static const char* primitiveName(PrimitiveKind kind);
    // "Primitive/<Kind>" is a generated primitive; any other path is a mesh file loaded
    // through `resources` (null when there is none). An unknown primitive is a warning.
    static std::shared_ptr<const Mesh> byPath(Resources* resources, std::string_view path);

    // A mesh file: {"positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...],
    // "colors": [r, g, b, a, ...], "indices": [...]} (flat number arrays). Normals are
    // computed when absent. Throws FieldError naming the field on bad data.
    static std::shared_ptr<Mesh> fromJson(const nlohmann::json& j, const std::string& name);
};

}  // namespace eng
