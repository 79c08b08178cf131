#include "engine/render/RenderComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace eng {

void registerRenderComponents(ComponentRegistry&) {}

}  // namespace eng
