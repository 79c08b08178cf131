/*
 * Rebuilds a mesh whose triangles each have one normal and colour so that they share more
 * vertices, for flat shading that takes both from a triangle's last vertex. A first pass rejects
 * meshes that don't qualify; a second emits the triangles, finding reusable vertices in two maps,
 * one by place alone and one by all attributes. The result is null where the mesh doesn't fit or
 * too little is saved.
 */
#include "engine/render/FlatMesh.h"

#include <array>
#include <cstring>
#include <map>
#include <tuple>

namespace eng {

namespace {

// Exact values: the copies share a corner only where the source repeats it bit for bit.
struct PlaceKey {
    std::array<float, 5> v;  // position, uv
    // Comparing bytes gives a strict order for any float, NaN included, which the map needs. It is
    // no numeric order, and 0 and -0 count as different.
    bool operator<(const PlaceKey& o) const { return std::memcmp(v.data(), o.v.data(), sizeof(v)) < 0; }
};
struct FullKey {
    std::array<float, 12> v;  // position, uv, normal, colour
    bool operator<(const FullKey& o) const { return std::memcmp(v.data(), o.v.data(), sizeof(v)) < 0; }
};

}  // namespace

std::shared_ptr<Mesh> flatIndexedMesh(const Mesh& mesh, bool keepUvs) {
    const std::size_t n = mesh.positions.size();
    // Normals are required for every vertex; missing uvs and colours are filled in below with zero
    // and white.
    if (mesh.normals.size() != n || mesh.indices.size() < 3) return nullptr;
    auto uv = [&](std::uint32_t i) { return keepUvs && i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0); };
    auto colour = [&](std::uint32_t i) { return i < mesh.colors.size() ? mesh.colors[i] : Color::white(); };
    auto place = [&](std::uint32_t i) {
        const Vec3& p = mesh.positions[i];
        const Vec2 t = uv(i);
        return PlaceKey{{p.x, p.y, p.z, t.x, t.y}};
    };
    auto full = [&](std::uint32_t i) {
        const Vec3& p = mesh.positions[i];
        const Vec2 t = uv(i);
        const Vec3& m = mesh.normals[i];
        const Color c = colour(i);
        return FullKey{{p.x, p.y, p.z, t.x, t.y, m.x, m.y, m.z, c.r, c.g, c.b, c.a}};
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= n || b >= n || c >= n) return nullptr;
        const auto fa = full(a).v, fb = full(b).v, fc = full(c).v;
        // Entries 5 to 11 are the normal and colour. They must be exactly equal at all three
        // corners, since only the last corner's will be seen.
        for (int k = 5; k < 12; ++k)
            if (fa[std::size_t(k)] != fb[std::size_t(k)] || fa[std::size_t(k)] != fc[std::size_t(k)]) return nullptr;
    }
    auto flat = std::make_shared<Mesh>();
    flat->name = mesh.name + " (Flat)";
    std::map<PlaceKey, std::uint32_t> byPlace;
    std::map<FullKey, std::uint32_t> byFull;
    auto add = [&](std::uint32_t i) {
        const auto index = std::uint32_t(flat->positions.size());
        flat->positions.push_back(mesh.positions[i]);
        flat->normals.push_back(mesh.normals[i]);
        if (keepUvs && !mesh.uvs.empty()) flat->uvs.push_back(uv(i));
        if (!mesh.colors.empty()) flat->colors.push_back(colour(i));
        // emplace keeps an existing entry, so a place goes on using the first vertex made there
        // even when later ones differ in normal or colour.
        byPlace.emplace(place(i), index);
        byFull.emplace(full(i), index);
        return index;
    };
    // For the two corners that don't carry the face: any vertex at the same place and uv will do,
    // whatever its normal and colour.
    auto placed = [&](std::uint32_t i) {
        auto it = byPlace.find(place(i));
        return it != byPlace.end() ? it->second : add(i);
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<std::uint32_t, 3> corner = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // The last corner carries the face: one already made with this face's normal and
        // colour if some corner has one, turning the triangle (its winding kept) to end there.
        int last = 2;
        std::uint32_t provoking = 0;
        bool found = false;
        for (int k = 2; k >= 0 && !found; --k) {
            auto it = byFull.find(full(corner[std::size_t(k)]));
            if (it != byFull.end()) {
                last = k;
                provoking = it->second;
                found = true;
            }
        }
        // Stepping on from last turns the corners without mirroring them: last = 0 gives the order
        // 1, 2, 0 and last = 1 gives 2, 0, 1.
        const std::uint32_t first = corner[std::size_t((last + 1) % 3)], second = corner[std::size_t((last + 2) % 3)];
        const std::uint32_t i0 = placed(first), i1 = placed(second);
        // A new vertex is needed even if the place has one, because the existing ones carry
        // another normal or colour.
        if (!found) provoking = add(corner[std::size_t(last)]);
        flat->indices.push_back(i0);
        flat->indices.push_back(i1);
        flat->indices.push_back(provoking);
    }
    // Kept only if at most three quarters of the vertices remain: of 24, 18 pass (72 against 72)
    // and 19 don't (76).
    if (flat->positions.size() * 4 > n * 3) return nullptr;
    flat->recalculateBounds();
    return flat;
}

}  // namespace eng
