#pragma once
// Registers the physics component types (colliders, rigid bodies) by the names template and
// scene files give them.
namespace eng {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
