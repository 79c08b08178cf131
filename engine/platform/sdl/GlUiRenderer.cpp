/*
 * Draws the UI canvases, batching the meshes of their graphics through a stream buffer. prepare
 * comes first in a frame: it collects the batches, builds their meshes and looks for an opaque
 * graphic that hides the whole screen. The camera and overlay passes then both read batches_ and
 * cover_, and skip the drawing that such a cover would hide. Both passes go through drawBatch,
 * which merges graphics into runs, and flush, which uploads and draws one run.
 */
#include "engine/platform/sdl/GlUiRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/sdl/GlDriver.h"
#include "engine/platform/sdl/GlShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng::sdl {

GlUiRenderer::~GlUiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlUiRenderer::init(bool gles, GlTextures& textures) {
    textures_ = &textures;
    glGenVertexArrays(1, &vao_);
    // Bound before the stream is set up, because the element buffer binding is recorded in the
    // bound vertex array. The attribute numbers below match the locations declared in
    // kScreenVertex.
    glBindVertexArray(vao_);
    stream_.init(GLsizei(sizeof(UiVertex)));
    glBindBuffer(GL_ARRAY_BUFFER, stream_.vbo());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.ibo());
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return program_.build("UI", shaders::kScreenVertex, shaders::kScreenFragment, gles);
}

// Draws once with each given texture, so uploads and any work the driver puts off until a first
// draw happen here. It takes a turn of the stream buffer's ring like a frame does, so it must not
// run between prepare and the draws that follow.
void GlUiRenderer::warmUp(const std::vector<std::shared_ptr<const Texture>>& textureKinds) {
    // One triangle beyond the clip volume: the vertex shader runs, the clipper drops it.
    const UiVertex outside{{2, 2}, {0, 0}, Color::white()};
    stream_.beginFrame();
    program_.use();
    // With the identity matrix the position (2,2) stays at clip x = y = 2 with w = 1, outside the
    // visible range of -1 to 1.
    program_.set("uTransform", Mat4(1.f));
    program_.set("uTexture", 0);
    glBindVertexArray(vao_);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Screen canvases (no depth test) with each kind: the HUD, the glyph atlas, menu sprites.
    glDisable(GL_DEPTH_TEST);
    for (const auto& texture : textureKinds) {
        vertices_.assign(3, outside);
        indices_ = {0, 1, 2};
        flush(texture);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    stream_.endFrame();
    resetCounters();
}

void GlUiRenderer::prepare(World& world, int screenWidth, int screenHeight) {
    stream_.beginFrame();
    screen_ = Vec2(float(screenWidth), float(screenHeight));
    batches_ = collectUiCanvases(world, screen_);
    buildUiMeshes(batches_, screen_);
    cover_ = findCover(batches_, screen_);
}

// Searches from the last graphic drawn to the first, so the topmost cover is found and as much as
// possible beneath it can be skipped. Only pixel-space canvases count. The graphic must be an
// untextured quad whose four vertices are all opaque; without one the default Cover is returned.
GlUiRenderer::Cover GlUiRenderer::findCover(const std::vector<UiCanvasBatch>& batches, Vec2 screen) {
    for (std::size_t b = batches.size(); b-- > 0;) {
        const UiCanvasBatch& batch = batches[b];
        if (!batch.rootCanvas || !batch.rootCanvas->isPixelSpace()) continue;
        for (std::size_t g = batch.graphics.size(); g-- > 0;) {
            Graphic* graphic = batch.graphics[g];
            const VertexStream& mesh = graphic->mesh(screen);
            if (mesh.vertices.size() != 4 || mesh.indices.size() != 6 || graphic->mainTexture()) continue;
            Vec2 lo = mesh.vertices.front().position, hi = lo;
            bool opaque = true;
            for (const UiVertex& v : mesh.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                opaque = opaque && v.color.a >= 1.f;
            }
            bool corners = true;
            // Each vertex must lie on a corner of the bounding box, which rules out a rotated quad
            // whose box fills the screen though its shape does not. Exact comparison works because
            // lo and hi are copied from these same vertices. On a 1280x720 screen, a quad from
            // (0,0) to (1280,720) passes and one starting at x = 0.5 fails.
            for (const UiVertex& v : mesh.vertices)
                corners = corners && (v.position.x == lo.x || v.position.x == hi.x) && (v.position.y == lo.y || v.position.y == hi.y);
            if (opaque && corners && lo.x <= 0.f && lo.y <= 0.f && hi.x >= screen.x && hi.y >= screen.y) return {b, g};
        }
    }
    return {};
}

// Expects the program and vao_ to be bound. The draw follows its write at once, since a later
// write may grow the buffers and discard this data. Skipped draw calls are still counted, and
// clearing the vectors keeps their memory for the next run.
void GlUiRenderer::flush(const std::shared_ptr<const Texture>& texture) {
    if (indices_.empty()) return;
    textures_->bind(texture);
    GlStreamBuffer::Range range = stream_.write(vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
    if (!drawCallsSkipped()) glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT, range.indexOffset);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

namespace {
// Every vertex fully transparent: blending would leave the screen as it is. The open
// transition cover is such a full-screen image, and blending it costs a whole-screen pass.
bool invisible(const VertexStream& mesh) {
    return std::all_of(mesh.vertices.begin(), mesh.vertices.end(), [](const UiVertex& v) { return v.color.a <= 0.f; });
}
}  // namespace

// Starts at graphic `first`, which lets the overlay pass leave out what lies under the cover in
// the same canvas.
void GlUiRenderer::drawBatch(const UiCanvasBatch& batch, const Mat4& transform, std::size_t first) {
    program_.use();
    program_.set("uTransform", transform);
    program_.set("uTexture", 0);
    glBindVertexArray(vao_);
    // Graphics of a texture share a draw where nothing between them overlaps (text and
    // sprites alternate on a panel, but seldom cover each other).
    shown_.clear();
    pieces_.clear();
    for (std::size_t g = first; g < batch.graphics.size(); ++g) {
        Graphic* graphic = batch.graphics[g];
        const VertexStream& mesh = graphic->mesh(screen_);
        if (mesh.empty() || invisible(mesh)) continue;
        // A piece holds the texture and the bounding box in canvas units, which is what the
        // planning of runs has to go on. shown_ and pieces_ grow in step, so a piece number from a
        // run also finds its graphic.
        DrawPiece piece;
        piece.texture = graphic->mainTexture().get();
        piece.min = piece.max = mesh.vertices.front().position;
        for (const UiVertex& v : mesh.vertices) {
            piece.min = glm::min(piece.min, v.position);
            piece.max = glm::max(piece.max, v.position);
        }
        shown_.push_back(graphic);
        pieces_.push_back(piece);
    }
    for (const DrawRun& run : planDrawRuns(pieces_)) {
        std::shared_ptr<const Texture> texture = shown_[run.pieces.front()]->mainTexture();
        for (std::size_t i : run.pieces) {
            const VertexStream& mesh = shown_[i]->mesh(screen_);
            // Indices count from the start of each mesh, so they move up by the vertices already
            // gathered: after a quad of 4, index 2 becomes 6.
            auto base = std::uint32_t(vertices_.size());
            vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
            for (std::uint32_t index : mesh.indices) indices_.push_back(base + index);
        }
        flush(texture);
    }
    glBindVertexArray(0);
}

// Null for a batch without a root canvas and for pixel-space ones, which belong to the overlay
// pass. Callers compare the result with a real camera's address, so null matches none.
const Camera* GlUiRenderer::seenBy(const UiCanvasBatch& batch) {
    Canvas* root = batch.rootCanvas;
    if (!root || root->isPixelSpace()) return nullptr;
    return root->renderMode() == CanvasRenderMode::WorldSpace ? root->eventCamera() : root->camera();
}

bool GlUiRenderer::drawsCanvasesFor(const Camera& camera) const {
    for (const UiCanvasBatch& batch : batches_)
        if (seenBy(batch) == &camera) return true;
    return false;
}

// Uploads the textures of hidden graphics and marks them as used, so that GlTextures::collect does
// not drop them while the cover is up and the frame that reveals them need not upload them all.
void GlUiRenderer::readyTextures(const UiCanvasBatch& batch, std::size_t end) {
    for (std::size_t g = 0; g < std::min(end, batch.graphics.size()); ++g)
        if (auto texture = batch.graphics[g]->mainTexture()) textures_->get(texture);
}

void GlUiRenderer::drawCameraCanvases(Camera& camera, int screenWidth, int screenHeight) {
    if (coversScreen()) {  // under the overlay's cover
        for (const UiCanvasBatch& batch : batches_)
            if (seenBy(batch) == &camera) readyTextures(batch);
        return;
    }
    Mat4 viewProjection;
    bool any = false;
    for (const UiCanvasBatch& batch : batches_) {
        if (seenBy(batch) != &camera) continue;
        Canvas* root = batch.rootCanvas;
        // State and matrix are set at the first matching batch only, so a camera without canvases
        // costs no GL calls here.
        if (!any) {
            viewProjection = camera.projectionMatrix(screenWidth, screenHeight) * camera.viewMatrix();
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // UI may test against the scene's depth but leaves none of its own, so graphics in one
            // plane do not hide each other.
            glDepthMask(GL_FALSE);
            any = true;
        }
        // Camera canvases lie over the camera's 3D content; world-space ones stand in the world.
        if (root->renderMode() == CanvasRenderMode::WorldSpace)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        drawBatch(batch, viewProjection * root->object().localToWorld());
    }
    if (any) {
        // Depth writes must be back on before the next depth clear, which would otherwise have no
        // effect.
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }
}

void GlUiRenderer::drawOverlayCanvases(int screenWidth, int screenHeight) {
    // Maps canvas pixels to clip space with y upwards: (0,0) goes to the lower left corner
    // (-1,-1), and on a 1280 wide screen x = 640 goes to 0.
    Mat4 ortho = glm::orthoLH_NO(0.f, float(screenWidth), 0.f, float(screenHeight), -1.f, 1.f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::size_t from = coversScreen() ? cover_.batch : 0;
    if (coversScreen()) {
        // With a cover at batch 2, graphic 5, this readies the textures of pixel-space batches 0
        // and 1 and of the first five graphics of batch 2. The loop after it draws from graphic 5
        // of batch 2 onwards, and later batches in full.
        for (std::size_t b = 0; b <= from; ++b)
            if (batches_[b].rootCanvas && batches_[b].rootCanvas->isPixelSpace())
                readyTextures(batches_[b], b == from ? cover_.graphic : batches_[b].graphics.size());
    }
    for (std::size_t b = from; b < batches_.size(); ++b) {
        const UiCanvasBatch& batch = batches_[b];
        // Without a cover, `from` is 0 and batch 0 still starts at cover_.graphic, so this relies
        // on a default Cover holding graphic 0.
        if (batch.rootCanvas && batch.rootCanvas->isPixelSpace()) drawBatch(batch, ortho, b == from ? cover_.graphic : 0);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace eng::sdl
