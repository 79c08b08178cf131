#pragma once
// Draws UI canvases: every shown graphic's vertex stream as textured, coloured triangles,
// canvases in draw order. Canvases in pixel space are drawn over everything at the end of the
// frame; canvases placed in front of a camera are drawn right after that camera's 3D content.
// Graphics that sample the same texture share one draw call where no graphic drawn between
// them overlaps them (see DrawRuns.h).
#include <cstdint>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/platform/sdl/GlProgram.h"
#include "engine/platform/sdl/GlStreamBuffer.h"
#include "engine/platform/sdl/GlTextures.h"
#include "engine/render/DrawRuns.h"
#include "engine/ui/UiCanvases.h"
#include "engine/ui/VertexStream.h"

namespace eng {
class World;
class Camera;
class Texture;
class Graphic;
}  // namespace eng

namespace eng::sdl {

class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool init(bool gles, GlTextures& textures);
    // Draws as a screen canvas does, once with each kind of texture in `textureKinds`, where
    // no pixel can show (see GlRenderer::warmUp).
    void warmUp(const std::vector<std::shared_ptr<const Texture>>& textureKinds);
    // Once per frame before the cameras: lays the canvases out and rebuilds changed meshes.
    void prepare(World& world, int screenWidth, int screenHeight);
    // Canvases shown through `camera`, after its 3D content.
    void drawCameraCanvases(Camera& camera, int screenWidth, int screenHeight);
    // Pixel-space canvases, on top of everything.
    void drawOverlayCanvases(int screenWidth, int screenHeight);
    // After the last canvas: the end of this frame's streamed vertices.
    void finishFrame() { stream_.endFrame(); }
    // Whether some canvas is drawn through `camera`.
    bool drawsCanvasesFor(const Camera& camera) const;

    int drawCalls() const { return drawCalls_; }
    void resetCounters() { drawCalls_ = 0; }

    // Whether this frame's overlay holds a graphic that hides the whole screen (see cover_).
    bool coversScreen() const { return cover_.batch < batches_.size(); }

private:
    // Graphics of `batch` from the `first` on.
    void drawBatch(const UiCanvasBatch& batch, const Mat4& transform, std::size_t first = 0);
    // Under the cover: the textures of a batch's graphics before `end` reach the GPU now,
    // not in the first frame the cover lets them be seen.
    void readyTextures(const UiCanvasBatch& batch, std::size_t end = SIZE_MAX);
    // The topmost pixel-space graphic that hides every pixel: an untextured, axis-aligned quad,
    // opaque at every corner, over the whole screen (a loading screen's back). Nothing drawn
    // before it can show, so canvases under it are left out. None: batch past the end.
    struct Cover {
        std::size_t batch = SIZE_MAX, graphic = 0;
    };
    static Cover findCover(const std::vector<UiCanvasBatch>& batches, Vec2 screen);
    Cover cover_;
    static const Camera* seenBy(const UiCanvasBatch& batch);
    void flush(const std::shared_ptr<const Texture>& texture);

    GlTextures* textures_ = nullptr;
    GlProgram program_;
    GLuint vao_ = 0;
    GlStreamBuffer stream_;
    std::vector<UiCanvasBatch> batches_;
    Vec2 screen_{0, 0};
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Graphic*> shown_;  // of the batch being drawn, those with something to show
    std::vector<DrawPiece> pieces_;
    int drawCalls_ = 0;
};

}  // namespace eng::sdl
