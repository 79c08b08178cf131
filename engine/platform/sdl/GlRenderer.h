#pragma once
// The window's render backend: every enabled camera in depth order (viewport, clear, sky, 3D
// content, the canvases it renders), then the overlay canvases. A camera that would draw
// nothing is left out when a later camera clears all of its viewport before anything else
// is drawn there: its clear could never show.
#include "engine/platform/sdl/GlSceneRenderer.h"
#include "engine/platform/sdl/GlTextures.h"
#include "engine/platform/sdl/GlUiRenderer.h"
#include "engine/render/RenderBackend.h"

namespace eng::sdl {

struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;  // enabled cameras
    int clears = 0;   // of them, those that cleared the screen
    std::size_t batches = 0;
    std::size_t vertices = 0;  // 3D vertices sent in draws
    std::size_t streamedVertices = 0;  // of them, written this frame (moving, transparent, particles)
    std::size_t triangles = 0;         // 3D triangles sent in draws
};

class GlRenderer : public RenderBackend {
public:
    // Needs a current GL context. False (logged) when a shader does not build.
    bool init(bool gles);
    void render(World& world) override;
    const RenderStats& lastFrame() const { return stats_; }
    // Waits until the GPU has done everything asked of it so far (timing tools).
    void finish();
    GlTextures& textures() { return textures_; }

private:
    // Draws once, where nothing shows, in each state a course frame uses (see the .cpp).
    void warmUp();

    GlTextures textures_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    RenderStats stats_;
};

}  // namespace eng::sdl
