/*
 * Adds Animator to the component registry, so that data can create it by name.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerAnimationComponents(ComponentRegistry& registry) { registry.add<Animator>("Animator"); }

}  // namespace eng
