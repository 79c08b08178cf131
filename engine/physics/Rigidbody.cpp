/*
 * Holds the state of a rigid body, advances it by one step and reads its fields from JSON. Between
 * steps, addForce() and addTorque() either gather into force_ and torque_ or change the velocities
 * at once; integrate() spends the gathered sums, clears them, and moves and turns the owner. Spin
 * set by callers or by torque passes through setAngularVelocity(), which holds the limit, while
 * applyConstraints() clears the frozen axes. Membership in a Physics begins in onEnable() and ends
 * in onDisable() or the destructor.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// Keeps the mass above zero, because addForce(), integrate() and the default inertia depend on
// dividing by it.
constexpr float kMinMass = 1e-6f;

using C = RigidbodyConstraints;
constexpr std::pair<const char*, C> kConstraintNames[] = {
    {"None", C::None},
    {"FreezePositionX", C::FreezePositionX},
    {"FreezePositionY", C::FreezePositionY},
    {"FreezePositionZ", C::FreezePositionZ},
    {"FreezeRotationX", C::FreezeRotationX},
    {"FreezeRotationY", C::FreezeRotationY},
    {"FreezeRotationZ", C::FreezeRotationZ},
    {"FreezePosition", C::FreezePosition},
    {"FreezeRotation", C::FreezeRotation},
    {"FreezeAll", C::FreezeAll},
};

constexpr std::pair<const char*, CollisionDetection> kDetectionNames[] = {
    {"Discrete", CollisionDetection::Discrete},
    {"Continuous", CollisionDetection::Continuous},
    {"ContinuousDynamic", CollisionDetection::ContinuousDynamic},
    {"ContinuousSpeculative", CollisionDetection::ContinuousSpeculative},
};

template <class E, std::size_t N>
std::string nameList(const std::pair<const char*, E> (&names)[N]) {
    std::string list;
    for (const auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

// A value that is not a string ends in the same error as an unknown name.
C constraintByName(const nlohmann::json& j) {
    if (j.is_string())
        for (const auto& [n, e] : kConstraintNames)
            if (j.get_ref<const std::string&>() == n) return e;
    throw FieldError("field \"constraints\": expected a number, or names from " + nameList(kConstraintNames));
}

void readConstraints(const nlohmann::json& fields, C& out) {
    auto it = fields.find("constraints");
    if (it == fields.end()) return;
    if (it->is_number_unsigned() || it->is_number_integer()) {
        long long v = it->get<long long>();
        // Bits outside FreezeAll (63) are refused, so 64 throws, while 5 = 1 + 4 freezes the X and
        // Z positions.
        if (v < 0 || (std::uint64_t(v) & ~std::uint64_t(C::FreezeAll)) != 0)
            throw FieldError("field \"constraints\": " + std::to_string(v) + " is not a set of constraint flags");
        out = C(std::uint32_t(v));
    } else if (it->is_array()) {
        // An empty list yields None and so clears the constraints. The result is stored only after
        // every name is known, so a bad name leaves the old value.
        C all = C::None;
        for (const auto& e : *it) all = all | constraintByName(e);
        out = all;
    } else {
        out = constraintByName(*it);
    }
}

void readDetection(const nlohmann::json& fields, CollisionDetection& out) {
    auto it = fields.find("collisionDetection");
    if (it == fields.end()) return;
    // Takes the name or the enum's number, for example "ContinuousDynamic" or 2.
    for (const auto& [n, e] : kDetectionNames)
        if ((it->is_string() && it->get_ref<const std::string&>() == n) || (it->is_number_integer() && it->get<long long>() == static_cast<long long>(e))) {
            out = e;
            return;
        }
    throw FieldError("field \"collisionDetection\": expected one of " + nameList(kDetectionNames));
}

void requirePositive(const char* field, float v, bool allowZero) {
    // The finite check is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(v) || v < 0 || (!allowZero && v == 0))
        throw FieldError(std::string("field \"") + field + "\": must be a " + (allowZero ? "non-negative" : "positive") +
                         " number");
}
}  // namespace

// physics_ and index_ keep their defaults: if copied, the destructor of the copy would null the
// original's slot in Physics.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable(other),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      mass_(other.mass_),
      inertia_(other.inertia_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      detection_(other.detection_),
      constraints_(other.constraints_) {}

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    float len = glm::length(w);
    // Scales the length and keeps the direction: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
    // A zero vector never reaches the division, as the limit is not negative.
    if (len > maxAngularVelocity_) angularVelocity_ = w * (maxAngularVelocity_ / len);
}

void Rigidbody::setMaxAngularVelocity(float limit) {
    maxAngularVelocity_ = std::max(limit, 0.f);
    // Applies the new limit to the present spin.
    setAngularVelocity(angularVelocity_);
}

void Rigidbody::setMass(float mass) { mass_ = std::isfinite(mass) ? std::max(mass, kMinMass) : 1.f; }

// Worked out at each call, so the default follows later mass changes: mass 2 gives 0.2.
float Rigidbody::inertia() const { return inertia_ > 0 ? inertia_ : 0.1f * mass_; }

void Rigidbody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // Drops gathered forces, which would otherwise act when the body becomes dynamic again.
    if (kinematic) force_ = torque_ = Vec3(0);
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: force_ += f; break;
        // An impulse of (4, 0, 0) on mass 2 adds 2 units per second along x.
        case ForceMode::Impulse: velocity_ += f / mass_; break;
        case ForceMode::VelocityChange: velocity_ += f; break;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: torque_ += t; break;
        case ForceMode::Impulse: setAngularVelocity(angularVelocity_ + t / inertia()); break;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity_ + t); break;
    }
}

Vec3 Rigidbody::allowedMove(const Vec3& move) const {
    Vec3 out = move;
    if (isFrozen(C::FreezePositionX)) out.x = 0;
    if (isFrozen(C::FreezePositionY)) out.y = 0;
    if (isFrozen(C::FreezePositionZ)) out.z = 0;
    return out;
}

void Rigidbody::applyConstraints() {
    velocity_ = allowedMove(velocity_);
    if (isFrozen(C::FreezeRotationX)) angularVelocity_.x = 0;
    if (isFrozen(C::FreezeRotationY)) angularVelocity_.y = 0;
    if (isFrozen(C::FreezeRotationZ)) angularVelocity_.z = 0;
}

void Rigidbody::stopAlong(const Vec3& normal) {
    float into = glm::dot(velocity_, normal);
    // Expects a unit normal. Velocity (3, -5, 0) on a floor with normal (0, 1, 0) gives into = -5
    // and leaves (3, 0, 0), so sliding goes on. A body already moving away is not slowed.
    if (into < 0) velocity_ -= normal * into;
    applyConstraints();
}

void Rigidbody::integrate(float dt, const Vec3& gravity) {
    if (!owner() || isKinematic_) return;
    // Gravity is added after the division, so it acts alike on every mass. Frozen axes are removed
    // here too, since this acceleration feeds the move directly.
    Vec3 accel = allowedMove(force_ / mass_ + (useGravity_ ? gravity : Vec3(0)));
    Vec3 spin = torque_ / inertia();
    force_ = torque_ = Vec3(0);
    // Velocities or constraints may have been set since the last step, so frozen parts are cleared
    // before they can move the object.
    applyConstraints();
    // Exact for an acceleration that stays constant over the step (free flight).
    Vec3 move = (velocity_ + accel * (0.5f * dt)) * dt;
    // Updated after the move is computed, which needs the starting velocity. From rest with
    // acceleration -10 and dt 0.02, the move is -0.002 and the new velocity -0.2.
    velocity_ += accel * dt;
    if (move != Vec3(0)) object().translate(move);

    setAngularVelocity(angularVelocity_ + spin * dt);
    // Removes what torque added on frozen axes; this can only shorten the spin, so the limit still
    // holds.
    applyConstraints();
    float rate = glm::length(angularVelocity_);
    // Without spin there is no axis, and the division below would be by zero.
    if (rate > 0) {
        Quat turn = glm::angleAxis(rate * dt, angularVelocity_ / rate);
        // Multiplying on the left turns about world axes; normalizing stops rounding errors from
        // building up over many steps.
        object().setRotation(glm::normalize(turn * object().rotation()));
    }
}

void Rigidbody::readJson(const nlohmann::json& fields) {
    // These values and the spin wait in locals until every check has passed, so a throw leaves
    // those four members as they were.
    float mass = mass_, inertia = inertia_, maxSpin = maxAngularVelocity_;
    readField(fields, "mass", mass);
    requirePositive("mass", mass, false);
    readField(fields, "inertia", inertia);
    requirePositive("inertia", inertia, true);
    readField(fields, "maxAngularVelocity", maxSpin);
    requirePositive("maxAngularVelocity", maxSpin, true);
    readField(fields, "isKinematic", isKinematic_);
    readField(fields, "useGravity", useGravity_);
    readField(fields, "velocity", velocity_);
    Vec3 spinRate = angularVelocity_;
    readField(fields, "angularVelocity", spinRate);
    readDetection(fields, detection_);
    readConstraints(fields, constraints_);
    setMass(mass);
    inertia_ = inertia;
    // Must precede setAngularVelocity(), so the spin read is held to the new limit and not the old
    // one.
    maxAngularVelocity_ = maxSpin;
    setAngularVelocity(spinRate);
}

void Rigidbody::onEnable() {
    if (World* w = world()) w->physics().addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

}  // namespace eng
