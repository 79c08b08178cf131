#pragma once
// A rigid body moves its scene object (and the colliders below it) each physics step:
// gravity, forces, velocity and angular velocity, minus the frozen axes. A kinematic body is
// moved by the game and not integrated; it still carries triggers and pushes dynamic bodies.
// A disabled Rigidbody takes no part: its colliders count as static (or belong to the next
// body above).
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Physics;

// How addForce / addTorque apply their vector.
enum class ForceMode {
    Force,           // over the next step, divided by the mass (newtons)
    Impulse,         // at once, divided by the mass
    VelocityChange,  // at once, as it is
};

// Stored for the game; every mode is simulated alike (discrete steps).
enum class CollisionDetection { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}

class Rigidbody : public Cloneable<Rigidbody> {
public:
    Rigidbody() = default;
    // Field values are copied; pending forces and physics membership are not.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // World units per second.
    Vec3 velocity() const { return velocity_; }
    void setVelocity(const Vec3& v) { velocity_ = v; }
    // Radians per second about world axes; its length is kept within maxAngularVelocity.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w);
    // The spin limit (radians per second) keeps impulse torques on small pieces readable.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float limit);

    float mass() const { return mass_; }
    void setMass(float mass);  // kept above a tiny positive value
    // Moment of inertia, the same about every axis. Unset (0), it is that of a solid sphere
    // one unit across: 0.1 × mass.
    float inertia() const;
    void setInertia(float inertia) { inertia_ = inertia; }

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    CollisionDetection collisionDetection() const { return detection_; }
    void setCollisionDetection(CollisionDetection mode) { detection_ = mode; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c) { constraints_ = c; }
    bool isFrozen(RigidbodyConstraints axes) const { return (constraints_ & axes) == axes; }

    // Ignored by kinematic bodies.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // One physics step of a dynamic body: moves its object. Called by Physics.
    void integrate(float dt, const Vec3& gravity);
    // Removes the part of the velocity that points along -normal (into a contact).
    void stopAlong(const Vec3& normal);
    // The world-space displacement with the frozen position axes taken out.
    Vec3 allowedMove(const Vec3& move) const;

    std::string_view typeName() const override { return "Rigidbody"; }
    // Fields: "mass", "inertia", "isKinematic", "useGravity", "velocity", "angularVelocity",
    // "maxAngularVelocity", "collisionDetection" (a mode name or its number), "constraints"
    // (a number, a flag name, or a list of flag names).
    void readJson(const nlohmann::json& fields) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    void applyConstraints();

    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    float maxAngularVelocity_ = 7.f;
    float mass_ = 1.f;
    float inertia_ = 0.f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    Vec3 force_{0};   // accumulated until the next step
    Vec3 torque_{0};
    Physics* physics_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace eng
