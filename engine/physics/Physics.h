#pragma once
// The physics of one World, run once per fixed step (World::step calls simulate(0.02)):
//  1. dynamic (non-kinematic) rigid bodies integrate: gravity, forces, velocities, frozen axes;
//  2. solid contacts: a dynamic body's solid colliders are pushed out of static and kinematic
//     solid colliders along the axis of least overlap, and lose the velocity into the contact
//     (bodies resting on floors; dynamic bodies do not push each other);
//  3. trigger overlaps: a pair counts when at least one side is a trigger and at least one
//     side belongs to a rigid body (static colliders never meet each other); enter / leave
//     callbacks follow. A collider switched off ends its overlaps at once, with its leave
//     callbacks; switched off inside its own enter callback, the leave follows that enter in
//     the same step (TriggerPairs.h). Callbacks may disable, destroy or add colliders.
//
// Static colliders sit in a grid that is only updated for those whose transform version
// changed, so a course full of triggers costs little per step.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/StaticGrid.h"
#include "engine/physics/TriggerPairs.h"

namespace eng {

class World;
class Collider;
class Rigidbody;
class SceneObject;

class Physics {
public:
    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step: rigid bodies integrate, trigger overlaps are tested, callbacks run.
    void simulate(float dt);
    Vec3 gravity{0, -9.81f, 0};

    World& world() const { return world_; }
    // Whether the two colliders are between their enter and their leave.
    bool isOverlapping(const Collider& a, const Collider& b) const { return pairs_.contains(a, b); }
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

    // --- used by Collider and Rigidbody (onEnable / onDisable / destructor) ---
    void addCollider(Collider& c);
    // notify false: no leave callbacks (the collider is being deleted).
    void removeCollider(Collider& c, bool notify = true);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);

private:
    Rigidbody* findBody(const SceneObject* object) const;
    void compact();
    bool refresh(Collider& c);  // true when its shape was rebuilt
    void refreshColliders();
    void resolveContacts();
    void findOverlaps();

    World& world_;
    std::vector<Collider*> colliders_;  // null where one left; compacted at each step
    std::vector<Rigidbody*> bodies_;
    bool holes_ = false;
    std::unordered_map<const SceneObject*, Rigidbody*> bodyByObject_;
    StaticGrid grid_;
    TriggerPairs pairs_;
    std::vector<Collider*> moving_;  // colliders of bodies, during a step
    std::vector<Collider*> candidates_;
};

}  // namespace eng
