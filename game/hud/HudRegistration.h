#pragma once
// Registers the component types of the HUD, the rainbow and single-kind bouquet behaviours
// and the common components, so that scenes and templates can name them.
namespace eng {
class ComponentRegistry;
}

namespace Game {

void AddHudComponents(eng::ComponentRegistry& registry);

}  // namespace Game
