/*
 * Turns collider settings and the object's transform into world shapes, and joins or leaves the
 * world's Physics as the component is enabled or disabled. Setters and JSON reading only mark the
 * cached shape as stale through shapeChanged(), while worldShape() computes a fresh one on each
 * call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
void requireNotNegative(const char* field, float v) {
    // NaN passes the comparison with 0, so isfinite() is needed to reject it.
    if (v < 0 || !std::isfinite(v)) throw FieldError(std::string("field \"") + field + "\": must be a finite number, not negative");
}
}  // namespace

// Registration fields keep their defaults, so the copy joins physics through its own onEnable().
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
    // The derived part is already destroyed here, so worldShape() must not be called on this
    // collider.
    if (physics_) physics_->removeCollider(*this, false);
}

void Collider::setTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the cached body answers; otherwise the ancestors are searched.
    if (physics_) return body_;
    return owner() ? owner()->getComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::overlaps(const Collider& other) const { return eng::overlaps(worldShape(), other.worldShape()); }

void Collider::readJson(const nlohmann::json& fields) {
    readField(fields, "isTrigger", isTrigger_);
    readField(fields, "center", center_);
    shapeChanged();
}

void Collider::onEnable() {
    if (World* w = world()) w->physics().addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

// --- box ---

void BoxCollider::setSize(const Vec3& size) {
    size_ = glm::abs(size);
    shapeChanged();
}

WorldShape BoxCollider::worldShape() const {
    const SceneObject& o = object();
    // Half extents: size 2 at scale 3 gives 3.
    return WorldShape::box(o.transformPoint(center()), o.rotation(), size_ * o.lossyScale() * 0.5f);
}

void BoxCollider::readJson(const nlohmann::json& fields) {
    Collider::readJson(fields);
    Vec3 size = size_;
    readField(fields, "size", size);
    // Checked before setSize(), whose glm::abs would quietly turn -1 into 1.
    for (int i = 0; i < 3; ++i) requireNotNegative("size", size[i]);
    setSize(size);
}

// --- sphere ---

void SphereCollider::setRadius(float radius) {
    radius_ = std::abs(radius);
    shapeChanged();
}

WorldShape SphereCollider::worldShape() const {
    const SceneObject& o = object();
    Vec3 s = glm::abs(o.lossyScale());
    // Scale (1, -4, 2) with radius 0.5 gives 2.
    return WorldShape::sphere(o.transformPoint(center()), radius_ * std::max({s.x, s.y, s.z}));
}

void SphereCollider::readJson(const nlohmann::json& fields) {
    Collider::readJson(fields);
    float radius = radius_;
    readField(fields, "radius", radius);
    requireNotNegative("radius", radius);
    setRadius(radius);
}

}  // namespace eng
