/*
 * Implements the enabled state shared by components and reports its changes to the world reached
 * through the owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

// Owner, lifecycle and registration fields keep their defaults, so the copy starts out unattached
// and not yet created.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

World* Component::world() const { return owner_ ? owner_->world() : nullptr; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (World* w = world()) w->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyQueued_ && owner_ && owner_->activeInHierarchy();
}

void Component::readJson(const nlohmann::json&) {}

}  // namespace eng
