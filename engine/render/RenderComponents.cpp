/*
 * Ties each type name used in files to its component class; a name must be registered before files
 * using it are read.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<MeshRenderer>("MeshRenderer");
}

}  // namespace eng
