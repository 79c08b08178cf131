/*
 * Adds the box collider, sphere collider and rigid body types to a component registry, each under
 * its class name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<Rigidbody>("Rigidbody");
}

}  // namespace eng
