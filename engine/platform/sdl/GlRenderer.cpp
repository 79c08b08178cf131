#include "engine/platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace eng::sdl {

bool GlRenderer::init(bool gles) {
    bool ok = scene_.init(gles, textures_);
    ok = ui_.init(gles, textures_) && ok;
    return ok;
}

void GlRenderer::render(World& world) {
    const int w = world.screen().width;
    const int h = world.screen().height;
    scene_.resetCounters();
    ui_.resetCounters();
    scene_.prepare(world);
    ui_.prepare(world, w, h);

    std::vector<Camera*> cameras;
    for (Camera* c : world.findAll<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        Rect r = camera->pixelRect(w, h);
        GLint x = GLint(std::lround(r.x)), y = GLint(std::lround(r.y));
        GLsizei cw = GLsizei(std::lround(r.width)), ch = GLsizei(std::lround(r.height));
        if (cw <= 0 || ch <= 0) continue;
        glViewport(x, y, cw, ch);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, cw, ch);
        Color bg = camera->backgroundColor();
        switch (camera->clearFlags()) {
            case ClearFlags::SolidColor:
                glClearColor(bg.r, bg.g, bg.b, bg.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Skybox:  // the scene pass draws the sky behind its opaque objects
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
            case ClearFlags::Nothing: break;
        }
        glDisable(GL_SCISSOR_TEST);
        scene_.draw(world, *camera, w, h);
        ui_.drawCameraCanvases(*camera, w, h);
    }
    glViewport(0, 0, w, h);
    ui_.drawOverlayCanvases(w, h);
    textures_.collect();

    stats_.drawCalls = scene_.drawCalls() + ui_.drawCalls();
    stats_.cameras = int(cameras.size());
    stats_.batches = scene_.groupCount();
}

}  // namespace eng::sdl
