#include "engine/render/MeshDecimate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <vector>

namespace eng {

namespace {

// The symmetric 4x4 matrix of a sum of squared plane distances (upper triangle), and how many
// planes it holds: the error of a point is its mean squared distance to them.
struct Quadric {
    double q[10] = {};
    double planes = 0;
    void addPlane(glm::dvec3 n, double d, double weight = 1) {
        planes += 1;
        n *= std::sqrt(weight);
        d *= std::sqrt(weight);
        q[0] += n.x * n.x; q[1] += n.x * n.y; q[2] += n.x * n.z; q[3] += n.x * d;
        q[4] += n.y * n.y; q[5] += n.y * n.z; q[6] += n.y * d;
        q[7] += n.z * n.z; q[8] += n.z * d;
        q[9] += d * d;
    }
    Quadric& operator+=(const Quadric& o) {
        for (int i = 0; i < 10; ++i) q[i] += o.q[i];
        planes += o.planes;
        return *this;
    }
    double error(const glm::dvec3& p) const {
        if (planes <= 0) return 0;
        return (q[0] * p.x * p.x + 2 * q[1] * p.x * p.y + 2 * q[2] * p.x * p.z + 2 * q[3] * p.x +
               q[4] * p.y * p.y + 2 * q[5] * p.y * p.z + 2 * q[6] * p.y +
               q[7] * p.z * p.z + 2 * q[8] * p.z + q[9]) / planes;
    }
};

struct Collapse {
    double cost;
    int from, to;
    std::uint32_t fromStamp, toStamp;
    bool operator>(const Collapse& o) const { return cost > o.cost; }
};

// An outline counts for more than the faces inside it: a vertex there has fewer planes.
constexpr double kOpenEdgeWeight = 4;

glm::dvec3 toD(const Vec3& v) { return {v.x, v.y, v.z}; }

// How alike two vertices look: normals facing the same way, near uvs and colours.
float likeness(const Mesh& m, std::uint32_t a, std::uint32_t b) {
    float score = 0;
    if (a < m.normals.size() && b < m.normals.size()) score += glm::dot(m.normals[a], m.normals[b]);
    if (a < m.uvs.size() && b < m.uvs.size()) score -= glm::length(m.uvs[a] - m.uvs[b]);
    if (a < m.colors.size() && b < m.colors.size()) score -= glm::length(m.colors[a].vec() - m.colors[b].vec());
    return score;
}

bool isFlatShaded(const Mesh& m) {
    if (m.normals.size() != m.positions.size()) return false;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& n = m.normals[m.indices[t]];
        if (glm::length(m.normals[m.indices[t + 1]] - n) > 1e-4f || glm::length(m.normals[m.indices[t + 2]] - n) > 1e-4f)
            return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> decimatedMesh(const Mesh& mesh, const DecimateLimits& limits) {
    const std::size_t vertexCount = mesh.positions.size();
    // Corners at one place are one vertex of the surface, whatever their normals or uvs.
    std::vector<int> weldOf(vertexCount);
    std::vector<glm::dvec3> position;
    std::vector<std::vector<std::uint32_t>> verticesAt;
    {
        const float extent = std::max({mesh.bounds.size().x, mesh.bounds.size().y, mesh.bounds.size().z, 1e-6f});
        const double step = double(extent) * 1e-6;
        std::map<std::array<long long, 3>, int> byPlace;
        for (std::size_t i = 0; i < vertexCount; ++i) {
            const Vec3& p = mesh.positions[i];
            std::array<long long, 3> key = {std::llround(p.x / step), std::llround(p.y / step), std::llround(p.z / step)};
            auto [it, inserted] = byPlace.try_emplace(key, int(position.size()));
            if (inserted) {
                position.push_back(toD(p));
                verticesAt.emplace_back();
            }
            weldOf[i] = it->second;
            verticesAt[std::size_t(it->second)].push_back(std::uint32_t(i));
        }
    }
    struct Face {
        std::array<int, 3> v;              // welded
        std::array<std::uint32_t, 3> corner;  // the original vertices
        bool alive = true;
        bool twoSided = false;  // its back (the same corners the other way round) was set aside
        std::array<std::uint32_t, 3> backCorner{};  // the back's original vertices, facing v0, v2, v1
        Vec3 normal{0, 0, 0};                        // of the original face
    };
    std::vector<Face> faces;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Face f;
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = mesh.indices[t + std::size_t(k)];
            if (i >= vertexCount) ok = false;
            else {
                f.corner[std::size_t(k)] = i;
                f.v[std::size_t(k)] = weldOf[i];
            }
        }
        if (ok && f.v[0] != f.v[1] && f.v[1] != f.v[2] && f.v[0] != f.v[2]) {
            const Vec3& a = mesh.positions[f.corner[0]];
            const Vec3 n = glm::cross(mesh.positions[f.corner[1]] - a, mesh.positions[f.corner[2]] - a);
            if (glm::length(n) > 0) f.normal = glm::normalize(n);
            faces.push_back(f);
        }
    }
    // A two-sided sheet (a petal's front and back on the same corners) is thinned as one side;
    // the back comes back with each face that is left.
    {
        std::map<std::array<int, 3>, std::vector<std::size_t>> byCorners;  // sorted corners: faces
        std::vector<bool> setAside(faces.size(), false);
        for (std::size_t f = 0; f < faces.size(); ++f) {
            std::array<int, 3> key = faces[f].v;
            std::sort(key.begin(), key.end());
            auto& same = byCorners[key];
            const std::array<int, 3>& v = faces[f].v;
            const std::array<int, 3> back = {v[0], v[2], v[1]};
            auto isBack = [&](std::size_t g) {
                if (setAside[g] || faces[g].twoSided) return false;
                const std::array<int, 3>& w = faces[g].v;
                for (int r = 0; r < 3; ++r)
                    if (w[std::size_t(r)] == back[0] && w[std::size_t((r + 1) % 3)] == back[1] &&
                        w[std::size_t((r + 2) % 3)] == back[2])
                        return true;
                return false;
            };
            auto twin = std::find_if(same.begin(), same.end(), isBack);
            if (twin != same.end()) {
                Face& front = faces[*twin];
                front.twoSided = true;
                // The back's corner at each of the front's places, in the back's winding.
                for (int k = 0; k < 3; ++k)
                    for (int r = 0; r < 3; ++r)
                        if (faces[f].v[std::size_t(r)] == front.v[std::size_t(k)])
                            front.backCorner[std::size_t(k)] = faces[f].corner[std::size_t(r)];
                setAside[f] = true;
                same.erase(twin);
            } else {
                same.push_back(f);
            }
        }
        std::size_t kept = 0;
        for (std::size_t f = 0; f < faces.size(); ++f)
            if (!setAside[f]) faces[kept++] = faces[f];
        faces.resize(kept);
    }
    const std::size_t places = position.size();
    std::vector<std::vector<int>> facesOf(places);
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int v : faces[f].v) facesOf[std::size_t(v)].push_back(int(f));

    auto faceNormal = [&](const std::array<int, 3>& v) {
        const glm::dvec3& a = position[std::size_t(v[0])];
        return glm::cross(position[std::size_t(v[1])] - a, position[std::size_t(v[2])] - a);
    };
    std::vector<Quadric> quadric(places);
    std::map<std::pair<int, int>, std::vector<int>> edgeFaces;  // undirected edge: the faces along it
    for (std::size_t f = 0; f < faces.size(); ++f) {
        glm::dvec3 n = faceNormal(faces[f].v);
        const double len = glm::length(n);
        if (len > 0) {
            n /= len;
            const double d = -glm::dot(n, position[std::size_t(faces[f].v[0])]);
            for (int v : faces[f].v) quadric[std::size_t(v)].addPlane(n, d);
        }
        for (int k = 0; k < 3; ++k) {
            int a = faces[f].v[std::size_t(k)], b = faces[f].v[std::size_t((k + 1) % 3)];
            edgeFaces[{std::min(a, b), std::max(a, b)}].push_back(int(f));
        }
    }
    // An outline holds its place with a plane standing up from its face along it. Outlines are
    // open edges, and the rims of two-sided sheets (a petal's front and back meet there, so
    // the faces' own planes cannot hold it).
    for (const auto& [edge, along] : edgeFaces) {
        glm::dvec3 n = faceNormal(faces[std::size_t(along[0])].v);
        bool outline = along.size() != 2;
        if (along.size() == 2) {
            const glm::dvec3 other = faceNormal(faces[std::size_t(along[1])].v);
            outline = glm::dot(n, other) < -0.9 * glm::length(n) * glm::length(other);
        }
        if (!outline) continue;
        const glm::dvec3 a = position[std::size_t(edge.first)], b = position[std::size_t(edge.second)];
        glm::dvec3 side = glm::cross(b - a, n);
        const double len = glm::length(side);
        if (len <= 0) continue;
        side /= len;
        const double d = -glm::dot(side, a);
        quadric[std::size_t(edge.first)].addPlane(side, d, kOpenEdgeWeight);
        quadric[std::size_t(edge.second)].addPlane(side, d, kOpenEdgeWeight);
    }

    std::vector<std::uint32_t> stamp(places, 0);
    std::vector<bool> alive(places, true);
    std::priority_queue<Collapse, std::vector<Collapse>, std::greater<>> heap;
    const double maxCost = double(limits.tolerance) * double(limits.tolerance);
    auto push = [&](int from, int to) {
        Quadric q = quadric[std::size_t(from)];
        q += quadric[std::size_t(to)];
        const double cost = std::max(0.0, q.error(position[std::size_t(to)]));
        if (cost <= maxCost) heap.push({cost, from, to, stamp[std::size_t(from)], stamp[std::size_t(to)]});
    };
    for (const auto& [edge, along] : edgeFaces) {
        push(edge.first, edge.second);
        push(edge.second, edge.first);
    }
    const bool flat = isFlatShaded(mesh);
    const bool hasNormals = mesh.normals.size() == vertexCount;
    // A corner that moved wears the look of the vertex already there that is most like its
    // own: the same one on a smooth surface, the same side of a uv seam.
    auto lookAt = [&](int place, std::uint32_t own) {
        if (weldOf[own] == place) return own;
        std::uint32_t source = own;
        float best = -1e30f;
        for (std::uint32_t candidate : verticesAt[std::size_t(place)]) {
            const float score = likeness(mesh, own, candidate);
            if (score > best) {
                best = score;
                source = candidate;
            }
        }
        return source;
    };
    // How well face `face` lit as it is drawn with corners at `v` and normal `n` matches the
    // original: a flat face's own normal against the original face's, a smooth one's against
    // its corners' normals (light is worked out per vertex).
    auto shadingFit = [&](const Face& face, const std::array<int, 3>& v, const glm::dvec3& n) {
        if (flat) return glm::dot(n, toD(face.normal)) / std::max(glm::length(n), 1e-30);
        const std::array<std::uint32_t, 3>& corner = face.corner;
        double worst = 1;
        for (int k = 0; k < 3; ++k) {
            const glm::dvec3 cn = toD(mesh.normals[lookAt(v[std::size_t(k)], corner[std::size_t(k)])]);
            worst = std::min(worst, glm::dot(n, cn) / std::max(glm::length(n) * glm::length(cn), 1e-30));
        }
        return worst;
    };
    // Moving `from` onto `to` must turn no remaining face over, squash none to a sliver,
    // stretch no edge past the limit, and leave at least half the area around `from` covered
    // (a thin petal is a line at most a pixel wide, but a flower of them is not).
    auto allowed = [&](int from, int to) {
        bool shareFace = false;
        double areaBefore = 0, areaAfter = 0;
        for (int f : facesOf[std::size_t(from)]) {
            const Face& face = faces[std::size_t(f)];
            if (!face.alive) continue;
            areaBefore += glm::length(faceNormal(face.v));
            if (face.v[0] == to || face.v[1] == to || face.v[2] == to) {
                shareFace = true;
                continue;
            }
            std::array<int, 3> moved = face.v;
            for (int& v : moved)
                if (v == from) v = to;
            const glm::dvec3 before = faceNormal(face.v), after = faceNormal(moved);
            const double lb = glm::length(before), la = glm::length(after);
            if (la <= 1e-12 * std::max(lb, 1e-30) || glm::dot(before, after) < 0.3 * lb * la) return false;
            areaAfter += la;
            if (hasNormals && limits.minShadingFit > -1.f) {
                const double fit = shadingFit(face, moved, after);
                if (fit < double(limits.minShadingFit) && fit < shadingFit(face, face.v, before) - 1e-9)
                    return false;
            }
            for (int v : moved)
                if (v != to && glm::length(position[std::size_t(v)] - position[std::size_t(to)]) > double(limits.maxEdge))
                    return false;
        }
        return shareFace && areaAfter >= 0.5 * areaBefore;
    };
    while (!heap.empty()) {
        const Collapse c = heap.top();
        heap.pop();
        if (!alive[std::size_t(c.from)] || !alive[std::size_t(c.to)]) continue;
        if (stamp[std::size_t(c.from)] != c.fromStamp || stamp[std::size_t(c.to)] != c.toStamp) continue;
        if (!allowed(c.from, c.to)) continue;
        for (int f : facesOf[std::size_t(c.from)]) {
            Face& face = faces[std::size_t(f)];
            if (!face.alive) continue;
            if (face.v[0] == c.to || face.v[1] == c.to || face.v[2] == c.to) {
                face.alive = false;
                continue;
            }
            for (int& v : face.v)
                if (v == c.from) v = c.to;
            facesOf[std::size_t(c.to)].push_back(f);
        }
        alive[std::size_t(c.from)] = false;
        quadric[std::size_t(c.to)] += quadric[std::size_t(c.from)];
        ++stamp[std::size_t(c.to)];
        auto& around = facesOf[std::size_t(c.to)];
        around.erase(std::remove_if(around.begin(), around.end(), [&](int f) { return !faces[std::size_t(f)].alive; }),
                     around.end());
        std::vector<int> neighbours;
        for (int f : around)
            for (int v : faces[std::size_t(f)].v)
                if (v != c.to) neighbours.push_back(v);
        std::sort(neighbours.begin(), neighbours.end());
        neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
        for (int w : neighbours) {
            push(c.to, w);
            push(w, c.to);
        }
    }

    auto low = std::make_shared<Mesh>();
    low->name = mesh.name + " (Low)";
    std::map<std::pair<int, std::uint32_t>, std::uint32_t> emitted;  // (place, source vertex) -> copy
    auto emit = [&](int place, std::uint32_t source, const Vec3* normal) {
        if (!normal) {
            auto it = emitted.find({place, source});
            if (it != emitted.end()) return it->second;
        }
        const auto index = std::uint32_t(low->positions.size());
        low->positions.push_back(Vec3(position[std::size_t(place)]));
        if (hasNormals) low->normals.push_back(normal ? *normal : mesh.normals[source]);
        if (mesh.uvs.size() == vertexCount) low->uvs.push_back(mesh.uvs[source]);
        if (mesh.colors.size() == vertexCount) low->colors.push_back(mesh.colors[source]);
        if (!normal) emitted[{place, source}] = index;
        return index;
    };
    for (const Face& face : faces) {
        if (!face.alive) continue;
        Vec3 n(0, 1, 0);
        if (flat) {
            const glm::dvec3 fn = faceNormal(face.v);
            const double len = glm::length(fn);
            if (len > 0) n = Vec3(fn / len);
        }
        for (int k = 0; k < 3; ++k) {
            const int place = face.v[std::size_t(k)];
            low->indices.push_back(emit(place, lookAt(place, face.corner[std::size_t(k)]), flat ? &n : nullptr));
        }
        if (face.twoSided) {
            const Vec3 backNormal = -n;
            for (int k : {0, 2, 1}) {
                const int place = face.v[std::size_t(k)];
                low->indices.push_back(emit(place, lookAt(place, face.backCorner[std::size_t(k)]), flat ? &backNormal : nullptr));
            }
        }
    }
    low->recalculateBounds();
    return low;
}

}  // namespace eng
