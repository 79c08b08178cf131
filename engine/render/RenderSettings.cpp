#include "engine/render/RenderSettings.h"

#include "engine/scene/World.h"

namespace eng {

RenderSettings& RenderSettings::of(World& world) { return world.renderSettings(); }

// Defined here so that the world needs no knowledge of rendering; a shared_ptr keeps the
// deleter, so World's destructor does not need the complete type either.
RenderSettings& World::renderSettings() {
    if (!renderSettings_) renderSettings_ = std::make_shared<RenderSettings>();
    return *renderSettings_;
}

}  // namespace eng
