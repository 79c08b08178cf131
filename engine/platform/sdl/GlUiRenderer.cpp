#include "engine/platform/sdl/GlUiRenderer.h"

#include "engine/platform/sdl/GlShaderSources.h"

namespace eng::sdl {

GlUiRenderer::~GlUiRenderer() = default;

bool GlUiRenderer::init(bool gles, GlTextures& textures) {
    textures_ = &textures;
    return program_.build("UI", shaders::kScreenVertex, shaders::kScreenFragment, gles);
}

void GlUiRenderer::drawCameraCanvases(World&, Camera&, int, int) {}

void GlUiRenderer::drawOverlayCanvases(World&, int, int) {}

}  // namespace eng::sdl
