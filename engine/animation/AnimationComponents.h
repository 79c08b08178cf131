#pragma once
// Registers the animation (Animator) component types by the names template and scene files give them.
namespace eng {

class ComponentRegistry;

void registerAnimationComponents(ComponentRegistry& registry);

}  // namespace eng
