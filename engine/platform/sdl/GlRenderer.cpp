#include "engine/platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace eng::sdl {

bool GlRenderer::init(bool gles) {
    bool ok = scene_.init(gles, textures_);
    ok = ui_.init(gles, textures_) && ok;
    ok = sceneTarget_.init(gles) && ok;
    if (ok) warmUp();
    return ok;
}

void GlRenderer::warmUp() {
    // A software rasteriser compiles a shader variant for each program, blend state and kind
    // of texture the first time it draws with them, and one for making mipmaps: in the first
    // frame of a course that was about half of its main thread, even with the variants in the
    // driver's disk cache. Kinds of texture differ by filter, wrapping and whether their sides
    // are powers of two. The game's are bilinear and most repeat; the glyph atlas is clamped,
    // and the menu's sprites are of any size. The floor's bands are stripes, sampled from
    // their point-sampled stand-in (see StripedTexture.h).
    auto kind = [](int width, int height, WrapMode wrap) {
        auto texture = std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 255),
                                                 "WarmUp");
        texture->wrapMode = wrap;
        return std::shared_ptr<const Texture>(texture);
    };
    const std::vector<std::shared_ptr<const Texture>> kinds = {
        kind(4, 4, WrapMode::Repeat), kind(4, 4, WrapMode::Clamp), kind(6, 4, WrapMode::Repeat)};
    std::vector<std::uint8_t> bands(4 * 4 * 4, 255);
    std::fill(bands.begin(), bands.begin() + 4 * 4 * 2, std::uint8_t(128));  // the lower two rows darker
    const std::shared_ptr<const Texture> stripes = std::make_shared<Texture>(4, 4, std::move(bands), "WarmUp");
    scene_.warmUp(kinds[0], stripes);
    ui_.warmUp(kinds);
    // Their GL copies go with the next sweep of unused textures.
}

namespace {
struct PixelRect {
    GLint x = 0, y = 0;
    GLsizei w = 0, h = 0;
    bool contains(const PixelRect& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
};

PixelRect pixelRectOf(const Camera& camera, int w, int h) {
    Rect r = camera.pixelRect(w, h);
    return {GLint(std::lround(r.x)), GLint(std::lround(r.y)), GLsizei(std::lround(r.width)), GLsizei(std::lround(r.height))};
}

// Colour and depth of the whole viewport are written before anything is drawn.
bool clearsEverything(const Camera& camera) {
    return camera.clearFlags() == ClearFlags::SolidColor || camera.clearFlags() == ClearFlags::Skybox;
}
}  // namespace

void GlRenderer::finish() { glFinish(); }

void GlRenderer::render(World& world) {
    const int w = world.screen().width;
    const int h = world.screen().height;
    scene_.resetCounters();
    ui_.resetCounters();
    scene_.prepare(world);
    ui_.prepare(world, w, h);

    std::vector<Camera*> cameras;
    for (Camera* c : world.listed<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [&](Camera* a, Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return world.comesBefore(a->object(), b->object());
    });

    // From the last camera back: `cover` is a later camera that clears all of its viewport,
    // with nothing drawn in between.
    std::vector<char> skip(cameras.size(), 0);
    int cover = -1;
    for (int i = int(cameras.size()) - 1; i >= 0; --i) {
        const Camera& c = *cameras[std::size_t(i)];
        const bool empty = !scene_.drawsAnything(c) && !ui_.drawsCanvasesFor(c);
        const PixelRect rect = pixelRectOf(c, w, h);
        if (empty && cover >= 0 && pixelRectOf(*cameras[std::size_t(cover)], w, h).contains(rect)) {
            skip[std::size_t(i)] = 1;
            continue;
        }
        if (clearsEverything(c)) cover = i;
        else if (!empty) cover = -1;
    }

    // The 3D pass drawn smaller: only when the first camera drawn fills the screen itself.
    const SceneSize sceneSize = sceneSizeFor(w, h, sceneScale_);
    bool toTarget = false;
    if (!(sceneSize == SceneSize{w, h})) {
        std::size_t first = 0;
        while (first < cameras.size() && skip[first]) ++first;
        if (first < cameras.size() && clearsEverything(*cameras[first]) &&
            pixelRectOf(*cameras[first], w, h).contains(PixelRect{0, 0, w, h})) {
            GLint samples = 0;
            glGetIntegerv(GL_SAMPLES, &samples);
            toTarget = sceneTarget_.begin(sceneSize, samples);
        }
    }
    stats_.scene = toTarget ? sceneSize : SceneSize{w, h};
    auto inPass = [&](const PixelRect& r) {
        if (!toTarget) return r;
        const float sx = float(sceneSize.width) / float(w), sy = float(sceneSize.height) / float(h);
        return PixelRect{GLint(std::lround(float(r.x) * sx)), GLint(std::lround(float(r.y) * sy)),
                         GLsizei(std::lround(float(r.w) * sx)), GLsizei(std::lround(float(r.h) * sy))};
    };

    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Under an opaque image over the whole screen (a transition's cover) every camera still
    // runs its pass, for the objects that act as they are about to be seen, but draws only
    // what is new to the GPU (see GlSceneRenderer::draw).
    const bool hidden = ui_.coversScreen();
    int clears = 0;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (skip[i]) continue;
        Camera* camera = cameras[i];
        const PixelRect r = inPass(pixelRectOf(*camera, w, h));
        if (r.w <= 0 || r.h <= 0) continue;
        glViewport(r.x, r.y, r.w, r.h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.w, r.h);
        Color bg = camera->backgroundColor();
        switch (camera->clearFlags()) {
            case ClearFlags::SolidColor:
                glClearColor(bg.r, bg.g, bg.b, bg.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                ++clears;
                break;
            case ClearFlags::Skybox:  // the scene pass draws the sky behind its opaque objects
                glClear(GL_DEPTH_BUFFER_BIT);
                ++clears;
                break;
            case ClearFlags::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                ++clears;
                break;
            case ClearFlags::Nothing: break;
        }
        glDisable(GL_SCISSOR_TEST);
        scene_.draw(world, *camera, w, h, hidden);
        if (toTarget && ui_.drawsCanvasesFor(*camera)) {
            sceneTarget_.present(w, h);
            toTarget = false;
        }
        ui_.drawCameraCanvases(*camera, w, h);
    }
    if (toTarget) sceneTarget_.present(w, h);
    glViewport(0, 0, w, h);
    ui_.drawOverlayCanvases(w, h);
    scene_.finishFrame();
    ui_.finishFrame();
    textures_.collect();

    stats_.drawCalls = scene_.drawCalls() + ui_.drawCalls();
    stats_.cameras = int(cameras.size());
    stats_.clears = clears;
    stats_.batches = scene_.groupCount();
    stats_.vertices = scene_.verticesDrawn();
    stats_.streamedVertices = scene_.verticesStreamed();
    stats_.triangles = scene_.trianglesDrawn();
}

}  // namespace eng::sdl
