#pragma once
// World-space collision shapes and the tests between them: overlap (touching counts) and the
// smallest push that separates two shapes.
#include <array>
#include <optional>

#include "engine/core/Math.h"

namespace eng {

struct Aabb {
    Vec3 min{0};
    Vec3 max{0};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0};
    std::array<Vec3, 3> axes{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};  // box: unit axes
    Vec3 half{0};       // box: half extents along its axes
    float radius = 0;   // sphere

    static WorldShape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static WorldShape sphere(const Vec3& center, float radius);
    Aabb bounds() const;
};

// Moving the first shape by normal * depth separates it from the second (they then touch).
struct Penetration {
    Vec3 normal{0, 1, 0};
    float depth = 0;
};

bool overlaps(const WorldShape& a, const WorldShape& b);
std::optional<Penetration> penetration(const WorldShape& a, const WorldShape& b);

}  // namespace eng
