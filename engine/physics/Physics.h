#pragma once
// Physics world (filled in by the physics module).
#include "engine/core/Math.h"
namespace eng {
class World;
class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    // One fixed step: rigid bodies integrate, trigger overlaps are tested, callbacks run.
    void simulate(float dt);
    Vec3 gravity{0, -9.81f, 0};

private:
    World& world_;
};
}  // namespace eng
