/*
 * Converts between Euler angles in degrees and quaternions, builds look rotations, and offers
 * small interpolation helpers. The two Euler conversions must agree on the y * x * z order, since
 * the matrix elements read back depend on it.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float radians(float d) { return d * kPi / 180.f; }
float degrees(float r) { return r * 180.f / kPi; }
// fmod keeps the sign, so -90 gains a turn and becomes 270. Results within 1e-4 of 360 snap to 0,
// so a rounding error just below zero does not read as almost a full turn.
float wrap360(float d) {
    float w = std::fmod(d, 360.f);
    if (w < 0) w += 360.f;
    if (w >= 360.f - 1e-4f) w = 0;
    return w;
}
}  // namespace

// The axis may have any length except zero, which cannot be normalised.
Quat angleAxis(float deg, const Vec3& axis) { return glm::angleAxis(radians(deg), glm::normalize(axis)); }

Quat eulerToQuat(const Vec3& d) {
    // Applied to a vector: z first, then x, then y.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 quatToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix R = Ry * Rx * Rz; R[2][1] (row 1, column 2 in math notation) = -sin(x).
    Mat4 m = glm::mat4_cast(q);
    // glm is column-major: m[col][row].
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Both pairs of elements below scale with cos(x), so near 90 degrees they are mostly rounding
    // noise. There y and z turn about the same axis: (90, 30, 10) comes back as (90, 20, 0), the
    // same rotation.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(degrees(x)), wrap360(degrees(y)), wrap360(degrees(z))};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forwardIn);
    Vec3 r = glm::cross(upIn, f);
    // When up is parallel to forward the cross product vanishes, so world z stands in for up, and
    // x is the right axis if forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Vec3 forwardOf(const Quat& q) { return q * Vec3(0, 0, 1); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Returning the target itself avoids overshoot: from 0 to 10 by 3 gives 3, 6, 9, 10.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace eng
