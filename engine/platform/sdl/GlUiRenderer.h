#pragma once
// Draws UI canvases: their graphics' vertex streams as textured, coloured triangles in
// screen pixels, canvases in sorting order.
#include "engine/platform/sdl/GlProgram.h"
#include "engine/platform/sdl/GlTextures.h"

namespace eng {
class World;
class Camera;
}  // namespace eng

namespace eng::sdl {

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool init(bool gles, GlTextures& textures);
    // Canvases rendered by `camera` (screen space with a camera), after its 3D content.
    void drawCameraCanvases(World& world, Camera& camera, int screenWidth, int screenHeight);
    // Overlay canvases, on top of everything.
    void drawOverlayCanvases(World& world, int screenWidth, int screenHeight);

    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }

private:
    GlTextures* textures_ = nullptr;
    GlProgram program_;
    int drawCalls_ = 0;
};

}  // namespace eng::sdl
