/*
 * Computes bounds and normals for triangle meshes, checks their arrays, and creates meshes from
 * built-in shapes or JSON. The shapes are assembled from grids, discs and surfaces of revolution:
 * Builder adds vertices with their normals first, then uses those normals to decide the winding of
 * the triangles. All primitives are built on the first request and shared as const afterwards. A
 * JSON mesh is validated before missing normals and its bounds are computed, and byPath chooses
 * between the two sources by the path's prefix.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"

namespace eng {

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real point keeps the origin out of the box: x values 3 and 5 give 3..5,
    // where a start at zero would give 0..5.
    Vec3 lo = positions[0], hi = positions[0];
    for (const auto& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    // Normals are summed per index, so vertices at the same position but with different indices
    // are not smoothed together.
    normals.assign(positions.size(), Vec3(0));
    // The t + 2 test ignores an incomplete triangle at the end and, unlike size() - 2, cannot wrap
    // on an empty array.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger faces weigh more in a shared vertex. Its operand order matches Builder::triangle,
        // so both take the same side as the front.
        Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, gets the up direction instead
        // of a division by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

// Returns an empty string for a consistent mesh, otherwise the first problem found.
std::string Mesh::validate() const {
    const std::size_t n = positions.size();
    auto sized = [n](std::size_t count, const char* what) -> std::string {
        // A count of zero passes because normals, uvs and colors are optional; when present, they
        // need one entry per position.
        if (count != 0 && count != n)
            return std::string(what) + ": " + std::to_string(count) + " for " + std::to_string(n) + " positions";
        return {};
    };
    for (const auto& why : {sized(normals.size(), "normals"), sized(uvs.size(), "uvs"), sized(colors.size(), "colors")})
        if (!why.empty()) return why;
    if (indices.size() % 3 != 0) return "indices: " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            return "indices: entry " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", beyond " +
                   std::to_string(n) + " positions";
    return {};
}

// --- primitives ---

namespace {

// The order must match the enumerators of PrimitiveKind, since values are cast to positions in
// this array and back.
constexpr std::array<const char*, 8> kPrimitiveNames = {"Box", "Sphere", "Cylinder", "Capsule",
                                                        "Cone", "Plane", "Quad", "Torus"};

// Appends to a mesh it holds by reference, so the mesh must outlive the builder. Positions,
// normals and uvs grow together, which keeps one index valid for all three.
class Builder {
public:
    explicit Builder(Mesh& mesh) : m_(mesh) {}

    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        m_.positions.push_back(p);
        // Callers may pass a normal of any length except zero, which has no direction to
        // normalise.
        m_.normals.push_back(glm::normalize(n));
        m_.uvs.push_back(uv);
        return std::uint32_t(m_.positions.size() - 1);
    }
    // Adds a triangle wound clockwise as seen from the side its normals point to; corners
    // may be given in either order. Degenerate triangles (at poles and apexes) are dropped.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = m_.positions;
        Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::length(face) < 1e-9f) return;
        const auto& n = m_.normals;
        // With normals up and corners (0,0,0), (1,0,0), (0,0,1), the cross product is (0,-1,0) and
        // the dot product -3, so b and c are swapped. The normals must therefore be right before a
        // triangle is added.
        if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }
    // a, b, c, d go around the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The quad is split along a-c. Where two neighbouring corners coincide, as at a pole, one
        // half has no area and is dropped while the other remains.
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Joins consecutive rows of `width` vertices each (rows start at `first`).
    void rows(std::uint32_t first, std::uint32_t width, std::uint32_t count) {
        for (std::uint32_t r = 0; r + 1 < count; ++r)
            for (std::uint32_t i = 0; i + 1 < width; ++i) {
                // With first 0 and width 3, the first cell is the quad 0, 1, 4, 3: two neighbours
                // in one row, then the two beside them in the next.
                std::uint32_t a = first + r * width + i;
                quad(a, a + 1, a + 1 + width, a + width);
            }
    }
    // A flat grid centred at `c`, spanning +-u and +-v, facing n.
    void grid(const Vec3& c, const Vec3& u, const Vec3& v, const Vec3& n, int cellsU, int cellsV) {
        std::uint32_t first = std::uint32_t(m_.positions.size());
        for (int j = 0; j <= cellsV; ++j)
            for (int i = 0; i <= cellsU; ++i) {
                // Both cell counts must be at least 1. s and t serve as the uv, and 2 * s - 1
                // stretches 0..1 to -1..1 around the centre.
                float s = float(i) / float(cellsU), t = float(j) / float(cellsV);
                vertex(c + u * (2 * s - 1) + v * (2 * t - 1), n, {s, t});
            }
        rows(first, std::uint32_t(cellsU + 1), std::uint32_t(cellsV + 1));
    }
    // A disc of radius r at height y facing up (+1) or down (-1).
    void disc(float y, float r, float facing, int segments) {
        std::uint32_t centre = vertex({0, y, 0}, {0, facing, 0}, {0.5f, 0.5f});
        std::uint32_t first = std::uint32_t(m_.positions.size());
        // The last rim vertex repeats the first position, so the triangle loop needs no
        // wrap-around.
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * float(i) / float(segments);
            vertex({r * std::sin(a), y, r * std::cos(a)}, {0, facing, 0},
                   {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        for (int i = 0; i < segments; ++i) triangle(centre, first + std::uint32_t(i), first + std::uint32_t(i) + 1);
    }

private:
    Mesh& m_;
};

// A surface of revolution about y from rows of (radius, y, normal-radial, normal-y, v).
struct Row {
    float radius, y, nr, ny, v;
};
void lathe(Builder& b, Mesh& m, const std::vector<Row>& rows, int segments) {
    std::uint32_t first = std::uint32_t(m.positions.size());
    for (const Row& row : rows)
        for (int i = 0; i <= segments; ++i) {
            float u = float(i) / float(segments), a = 2 * kPi * u;
            Vec3 dir(std::sin(a), 0, std::cos(a));
            b.vertex(dir * row.radius + Vec3(0, row.y, 0), dir * row.nr + Vec3(0, row.ny, 0), {u, row.v});
        }
    b.rows(first, std::uint32_t(segments + 1), std::uint32_t(rows.size()));
}

// Latitude rows of a hemisphere-pair; `halfHeight` separates the two hemispheres (0 makes a
// sphere, 0.5 a capsule).
std::vector<Row> roundedRows(float radius, float halfHeight, int ringsPerHalf) {
    std::vector<Row> rows;
    // The full height, used to spread v from 0 at the bottom to 1 at the top: 1 for the sphere and
    // 2 for the capsule.
    const float total = 2 * radius + 2 * halfHeight;
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j <= ringsPerHalf; ++j) {
            // The lower half runs from -90 to 0 degrees and the upper from 0 to 90. With 8 rings,
            // j = 4 gives -45 and then 45.
            float lat = -kPi / 2 + (kPi / 2) * (float(j) / float(ringsPerHalf)) + (half ? kPi / 2 : 0.f);
            float y = radius * std::sin(lat) + (half ? halfHeight : -halfHeight);
            float ring = std::abs(std::cos(lat)) < 1e-6f ? 0.f : std::cos(lat);  // poles meet exactly
            rows.push_back({radius * ring, y, ring, std::sin(lat), (y + total / 2) / total});
            // The capsule keeps both equator rows, and the band between them is its straight wall.
            // With 8 rings per half that makes 18 rows, against 17 for the sphere.
            if (half == 1 && j == 0 && halfHeight == 0) rows.pop_back();  // a sphere's equator once
        }
    return rows;
}

std::shared_ptr<Mesh> build(PrimitiveKind kind) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = kPrimitiveNames[std::size_t(kind)];
    Mesh& m = *mesh;
    Builder b(m);
    constexpr int kSegments = 24;
    switch (kind) {
        case PrimitiveKind::Box: {
            const Vec3 up(0, 1, 0);
            // The cross product with up gives each side's horizontal direction: (1,0,0) yields
            // (0,0,1). It would be zero for the top and bottom, so those are written out below.
            // Faces share no vertices, which keeps the edges hard.
            for (Vec3 n : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)})
                b.grid(n * 0.5f, glm::cross(n, up) * 0.5f, up * 0.5f, n, 1, 1);
            b.grid({0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, up, 1, 1);
            b.grid({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, -up, 1, 1);
            break;
        }
        case PrimitiveKind::Sphere:
            lathe(b, m, roundedRows(0.5f, 0, 8), kSegments);
            break;
        case PrimitiveKind::Capsule:
            lathe(b, m, roundedRows(0.5f, 0.5f, 8), kSegments);
            break;
        case PrimitiveKind::Cylinder:
            lathe(b, m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, kSegments);
            // The caps bring their own vertices with vertical normals; sharing the wall's rim
            // would shade the edge as if it were round.
            b.disc(1, 0.5f, 1, kSegments);
            b.disc(-1, 0.5f, -1, kSegments);
            break;
        case PrimitiveKind::Cone: {
            // Slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
            const float len = std::sqrt(1.25f);
            // The tip is a row of 25 vertices at one point, each with its own slant normal. Of
            // every quad, only the triangle with an edge on the base survives.
            lathe(b, m, {{0.5f, -0.5f, 1 / len, 0.5f / len, 0}, {0, 0.5f, 1 / len, 0.5f / len, 1}}, kSegments);
            b.disc(-0.5f, 0.5f, -1, kSegments);
            break;
        }
        case PrimitiveKind::Plane:
            b.grid({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10, 10);
            break;
        case PrimitiveKind::Quad:
            // Facing -z makes it visible to a camera looking along +z.
            b.grid({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}, 1, 1);
            break;
        case PrimitiveKind::Torus: {
            constexpr float R = 0.35f, r = 0.15f;
            constexpr int tube = 12;
            std::uint32_t first = std::uint32_t(m.positions.size());
            for (int j = 0; j <= tube; ++j) {
                float psi = 2 * kPi * float(j) / float(tube);
                for (int i = 0; i <= kSegments; ++i) {
                    float phi = 2 * kPi * float(i) / float(kSegments);
                    Vec3 radial(std::sin(phi), 0, std::cos(phi));
                    // The unit direction from the middle of the tube is both the offset to the
                    // surface and the normal there. The outer radius comes to 0.35 + 0.15 = 0.5.
                    Vec3 n = radial * std::cos(psi) + Vec3(0, std::sin(psi), 0);
                    b.vertex(radial * R + n * r, n, {float(i) / kSegments, float(j) / tube});
                }
            }
            b.rows(first, kSegments + 1, tube + 1);
            break;
        }
    }
    // This waits until all vertices exist, so that there is one colour per position.
    m.colors.assign(m.positions.size(), Color::white());
    m.recalculateBounds();
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::primitive(PrimitiveKind kind) {
    // A function-local static is initialised once, even when several threads make the first call,
    // and each later call returns the same meshes.
    static const std::array<std::shared_ptr<const Mesh>, kPrimitiveNames.size()> all = [] {
        std::array<std::shared_ptr<const Mesh>, kPrimitiveNames.size()> a;
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = build(PrimitiveKind(i));
        return a;
    }();
    return all[std::size_t(kind)];
}

std::optional<PrimitiveKind> Mesh::primitiveKind(std::string_view name) {
    for (std::size_t i = 0; i < kPrimitiveNames.size(); ++i)
        if (name == kPrimitiveNames[i]) return PrimitiveKind(i);
    return std::nullopt;
}

const char* Mesh::primitiveName(PrimitiveKind kind) { return kPrimitiveNames[std::size_t(kind)]; }

std::shared_ptr<const Mesh> Mesh::byPath(Resources* resources, std::string_view path) {
    constexpr std::string_view prefix = "Primitive/";
    // "Primitive/Box" leaves "Box" after the prefix. An unknown name under the prefix gives null
    // and is not looked up in `resources`.
    if (path.substr(0, prefix.size()) == prefix) {
        if (auto kind = primitiveKind(path.substr(prefix.size()))) return primitive(*kind);
        log::warning("Mesh \"" + std::string(path) + "\": no such primitive (Box, Sphere, Cylinder, Capsule, Cone, "
                     "Plane, Quad, Torus)");
        return nullptr;
    }
    return resources ? resources->load<Mesh>(path) : nullptr;
}

std::shared_ptr<Mesh> Mesh::fromJson(const nlohmann::json& j, const std::string& name) {
    if (!j.is_object()) throw FieldError("expected an object with \"positions\" and \"indices\"");
    // An absent field gives an empty list. The group check at the end lets the loops below step by
    // 2, 3 or 4 without reading past the end: 7 numbers in "positions" are refused, as 7 % 3 is 1.
    auto numbers = [&](const char* field, std::size_t group) {
        std::vector<float> out;
        auto it = j.find(field);
        if (it == j.end()) return out;
        if (!it->is_array()) throw FieldError(std::string("field \"") + field + "\": expected a flat array of numbers");
        out.reserve(it->size());
        for (const auto& v : *it) {
            if (!v.is_number()) throw FieldError(std::string("field \"") + field + "\": expected numbers only");
            try {
                out.push_back(jsonNumber<float>(v));
            } catch (const FieldError& e) {
                throw FieldError(std::string("field \"") + field + "\": " + e.what());
            }
        }
        if (out.size() % group != 0)
            throw FieldError(std::string("field \"") + field + "\": " + std::to_string(out.size()) +
                             " numbers is not a multiple of " + std::to_string(group));
        return out;
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    auto p = numbers("positions", 3), n = numbers("normals", 3), uv = numbers("uvs", 2), c = numbers("colors", 4);
    for (std::size_t i = 0; i < p.size(); i += 3) mesh->positions.emplace_back(p[i], p[i + 1], p[i + 2]);
    for (std::size_t i = 0; i < n.size(); i += 3) mesh->normals.emplace_back(n[i], n[i + 1], n[i + 2]);
    for (std::size_t i = 0; i < uv.size(); i += 2) mesh->uvs.emplace_back(uv[i], uv[i + 1]);
    for (std::size_t i = 0; i < c.size(); i += 4) mesh->colors.emplace_back(c[i], c[i + 1], c[i + 2], c[i + 3]);
    auto idx = j.find("indices");
    if (idx != j.end()) {
        if (!idx->is_array()) throw FieldError("field \"indices\": expected an array of whole numbers");
        for (const auto& v : *idx) {
            // The JSON library keeps signed and unsigned integers apart, so a non-negative value
            // of either kind is accepted. Negative numbers and floating-point ones such as 1.0 are
            // refused.
            if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0))
                throw FieldError("field \"indices\": expected whole numbers from 0");
            try {
                mesh->indices.push_back(jsonNumber<std::uint32_t>(v));
            } catch (const FieldError& e) {
                throw FieldError(std::string("field \"indices\": ") + e.what());
            }
        }
    }
    // Checking first means that a wrong number of normals is an error; only a mesh with none has
    // them computed. Normals from the file are kept at the length they were given.
    if (auto why = mesh->validate(); !why.empty()) throw FieldError(why);
    if (mesh->normals.empty()) mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace eng
