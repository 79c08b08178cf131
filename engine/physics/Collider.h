#pragma once
// Collision volumes. A collider takes part in physics while it is active and enabled: it
// joins the world's Physics in onEnable and leaves in onDisable. It belongs to the nearest
// Rigidbody on its object or an ancestor (that body's object carries it); without one it is
// static. The game reads the other side of a contact through `other.object()` (its tag).
//
// Switching a collider off (setEnabled(false), deactivating or destroying its object) ends
// its overlaps at once: onTriggerLeave runs inside that call (for a destruction, at the end
// of the frame, when it happens). Switched off from inside its own onTriggerEnter, the enter
// first reaches every receiver and the leave follows straight after, in the same physics
// step; one leave per enter either way (details in TriggerPairs.h).
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

namespace eng {

class Physics;
class Rigidbody;
class StaticGrid;
class TriggerPairs;

class Collider : public Component {
public:
    Collider() = default;
    // Field values are copied; membership in a physics world is not.
    Collider(const Collider& other);
    ~Collider() override;

    // A trigger reports overlaps (onTriggerEnter / onTriggerLeave) and never pushes.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Offset of the shape's centre, in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& center);

    // The body that carries this collider (null: static).
    Rigidbody* attachedRigidbody() const;
    // The shape where the object's world transform puts it now.
    virtual WorldShape worldShape() const = 0;
    // Whether the two shapes overlap now (touching counts), whatever their settings.
    bool overlaps(const Collider& other) const;

    // Fields: "isTrigger" (bool), "center" ([x, y, z]).
    void readJson(const nlohmann::json& fields) override;
    void onEnable() override;
    void onDisable() override;

protected:
    void shapeChanged() { shapeDirty_ = true; }

private:
    friend class Physics;
    friend class StaticGrid;
    friend class TriggerPairs;

    bool isTrigger_ = false;
    Vec3 center_{0};

    // Kept by the Physics this collider is registered with.
    Physics* physics_ = nullptr;
    std::size_t index_ = 0;          // slot in the physics' collider list
    Rigidbody* body_ = nullptr;      // attached body, kept current by the physics
    std::uint64_t seenVersion_ = 0;  // transform version the cached shape was made from
    bool shapeDirty_ = true;
    WorldShape shape_;
    Aabb bounds_;
    int pairCount_ = 0;              // reported overlaps this collider takes part in
    // Broad phase: the grid cells it covers, or the list of colliders too large for cells.
    bool inGrid_ = false;
    bool large_ = false;
    glm::ivec3 cellMin_{0};
    glm::ivec3 cellMax_{0};
    std::uint64_t queryStamp_ = 0;
};

// An oriented box: `size` in local units, scaled by the object's lossy scale.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& size);

    WorldShape worldShape() const override;
    std::string_view typeName() const override { return "BoxCollider"; }
    // Fields of Collider, and "size" ([x, y, z], none negative).
    void readJson(const nlohmann::json& fields) override;

private:
    Vec3 size_{1, 1, 1};
};

// A sphere: `radius` in local units, times the largest axis of the object's lossy scale.
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    WorldShape worldShape() const override;
    std::string_view typeName() const override { return "SphereCollider"; }
    // Fields of Collider, and "radius" (not negative).
    void readJson(const nlohmann::json& fields) override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
