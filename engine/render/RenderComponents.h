#pragma once
// Registers the rendering (Camera, Light, MeshRenderer) component types by the names template and scene files give them.
namespace eng {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace eng
