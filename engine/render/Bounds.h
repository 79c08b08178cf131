#pragma once
// An axis-aligned box: centre and half-size.
#include <algorithm>

#include "engine/core/Math.h"

namespace eng {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    static Bounds fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.f; }
    bool contains(const Vec3& p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool intersects(const Bounds& o) const {
        Vec3 d = glm::abs(o.center - center);
        Vec3 e = o.extents + extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // Grows to hold `p`.
    void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    // The box around this box after a transform (eight corners).
    Bounds transformed(const Mat4& m) const;
};

inline Bounds Bounds::transformed(const Mat4& m) const {
    // Arvo's method: the new half-size is |M3x3| * extents.
    Vec3 c = Vec3(m * Vec4(center, 1.f));
    Vec3 e(0);
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

}  // namespace eng
