#include "engine/physics/PhysicsComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerPhysicsComponents(ComponentRegistry&) {}

}  // namespace eng
