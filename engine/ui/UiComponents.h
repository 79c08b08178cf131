#pragma once
// Registers the UI component types by the names template and scene files give them.
namespace eng {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace eng
