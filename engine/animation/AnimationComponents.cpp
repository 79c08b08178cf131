#include "engine/animation/AnimationComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerAnimationComponents(ComponentRegistry&) {}

}  // namespace eng
