/*
 * Builds world-space boxes and spheres and tests pairs of them for contact. overlaps() and
 * penetration() both go through test(), which picks a routine by the two kinds; a null out pointer
 * asks only for yes or no. Normals point from the second shape towards the first, so test() flips
 * the normal when it has to swap a box and a sphere.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kParallel = 1e-6f;  // squared length under which a cross axis is skipped

// Half the length of the box's shadow on a unit axis: half extents (1, 2, 3) seen along the box's
// own second axis give 2.
float projectedRadius(const WorldShape& box, const Vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) + box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// Separating axis test over the 15 axes of two boxes. With `out`, also finds the axis of
// least overlap (face axes win ties, so resting boxes push straight out of a face).
bool boxBox(const WorldShape& a, const WorldShape& b, Penetration* out) {
    const Vec3 d = a.center - b.center;
    float best = INFINITY;
    Vec3 bestAxis{0, 1, 0};
    auto test = [&](Vec3 axis, float bias) {
        // With radii 1 and 1 and centres 1.5 apart along the axis, the overlap is 0.5. A negative
        // value is a gap, and one gap proves the boxes apart.
        float overlap = projectedRadius(a, axis) + projectedRadius(b, axis) - std::abs(glm::dot(d, axis));
        if (!(overlap >= 0)) return false;  // NaN counts as apart
        // An edge axis must beat the best so far by more than its bias, but the depth stored is
        // the true overlap.
        if (out && overlap + bias < best) {
            best = overlap;
            // Turned to point from b to a, the way a has to move.
            bestAxis = glm::dot(d, axis) < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(b.axes[std::size_t(i)], 0)) return false;
    for (int i = 0; i < 3; ++i)
        if (!test(a.axes[std::size_t(i)], 0)) return false;
    for (const Vec3& u : a.axes)
        for (const Vec3& v : b.axes) {
            Vec3 c = glm::cross(u, v);
            float len2 = glm::dot(c, c);
            if (len2 < kParallel) continue;  // parallel edges: the face axes decide
            // The cross product is brought to unit length, or the overlap would not be a distance.
            if (!test(c / std::sqrt(len2), 1e-4f)) return false;
        }
    if (out) *out = {bestAxis, best};
    return true;
}

Vec3 toLocal(const WorldShape& box, const Vec3& p) {
    Vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

// Sphere `s` against box `b`; the normal points from the box towards the sphere.
bool sphereBox(const WorldShape& s, const WorldShape& b, Penetration* out) {
    Vec3 local = toLocal(b, s.center);
    // The point of the box nearest to the sphere's centre, in box coordinates. It equals the
    // centre when that lies inside, which makes the gap zero.
    Vec3 clamped = glm::clamp(local, -b.half, b.half);
    Vec3 gap = local - clamped;
    float dist2 = glm::dot(gap, gap);
    // Written as a negated test so that NaN counts as apart.
    if (!(dist2 <= s.radius * s.radius)) return false;
    if (!out) return true;
    if (dist2 > 0) {
        float dist = std::sqrt(dist2);
        Vec3 n = gap / dist;
        *out = {b.axes[0] * n.x + b.axes[1] * n.y + b.axes[2] * n.z, s.radius - dist};
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int axis = 0;
    float nearest = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // For half extents (1, 1, 1) and a centre at (0.8, 0, 0), the x face is nearest at 0.2; a
        // radius of 0.5 then gives depth 0.7.
        float toFace = b.half[i] - std::abs(local[i]);
        if (toFace < nearest) {
            nearest = toFace;
            axis = i;
        }
    }
    Vec3 n = b.axes[std::size_t(axis)] * (local[axis] < 0 ? -1.f : 1.f);
    *out = {n, s.radius + nearest};
    return true;
}

bool sphereSphere(const WorldShape& a, const WorldShape& b, Penetration* out) {
    Vec3 d = a.center - b.center;
    float reach = a.radius + b.radius;
    float dist2 = glm::dot(d, d);
    if (!(dist2 <= reach * reach)) return false;
    if (out) {
        // Centres that coincide give no direction, so the push goes straight up.
        float dist = std::sqrt(dist2);
        *out = {dist > 1e-6f ? d / dist : Vec3(0, 1, 0), reach - dist};
    }
    return true;
}

bool test(const WorldShape& a, const WorldShape& b, Penetration* out) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b, out);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return sphereSphere(a, b, out);
    if (a.kind == K::Sphere) return sphereBox(a, b, out);
    bool hit = sphereBox(b, a, out);
    if (hit && out) out->normal = -out->normal;
    return hit;
}

}  // namespace

WorldShape WorldShape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = {rotation * Vec3(1, 0, 0), rotation * Vec3(0, 1, 0), rotation * Vec3(0, 0, 1)};
    // A negative extent would make the projected radii and the bounds come out too small.
    s.half = glm::abs(halfExtents);
    return s;
}

WorldShape WorldShape::sphere(const Vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

Aabb WorldShape::bounds() const {
    Vec3 extent;
    if (kind == Kind::Sphere) {
        extent = Vec3(radius);
    } else {
        // Sums each axis's reach along x, y and z: a box with half extents 1 turned 45 degrees
        // about y reaches about 1.41 in x.
        extent = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    }
    return {center - extent, center + extent};
}

bool overlaps(const WorldShape& a, const WorldShape& b) { return test(a, b, nullptr); }

std::optional<Penetration> penetration(const WorldShape& a, const WorldShape& b) {
    Penetration p;
    if (!test(a, b, &p)) return std::nullopt;
    return p;
}

}  // namespace eng
