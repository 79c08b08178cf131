#pragma once
// The window's render backend: every enabled camera in depth order (viewport, clear, sky, 3D
// content, the canvases it renders), then the overlay canvases. A camera that would draw
// nothing is left out when a later camera clears all of its viewport before anything else
// is drawn there: its clear could never show. When the 3D pass is drawn smaller than the
// screen, the cameras up to the first with canvases draw into a smaller framebuffer that is
// then stretched over the screen; their canvases and all that follows are drawn at full size.
#include "engine/platform/sdl/GlSceneRenderer.h"
#include "engine/platform/sdl/GlSceneTarget.h"
#include "engine/platform/sdl/GlTextures.h"
#include "engine/platform/sdl/GlUiRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneScale.h"

namespace eng::sdl {

struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;  // enabled cameras
    int clears = 0;   // of them, those that cleared the screen
    std::size_t batches = 0;
    std::size_t vertices = 0;  // 3D vertices sent in draws
    std::size_t streamedVertices = 0;  // of them, written this frame (moving, transparent, particles)
    std::size_t triangles = 0;         // 3D triangles sent in draws
    SceneSize scene;                   // the size the 3D pass was drawn at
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
    // How large the 3D pass is drawn (by default: the screen's size up to about 1.5 M pixels,
    // scaled down to that beyond). The HUD and texts are drawn at the screen's size.
    void setSceneScale(const SceneScale& scale) { sceneScale_ = scale; }

private:
    // Draws once, where nothing shows, in each state a course frame uses (see the .cpp).
    void warmUp();

    GlTextures textures_;
    GlSceneRenderer scene_;
    GlUiRenderer ui_;
    GlSceneTarget sceneTarget_;
    SceneScale sceneScale_;
    RenderStats stats_;
};

}  // namespace eng::sdl
