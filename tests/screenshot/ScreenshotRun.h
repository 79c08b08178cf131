#pragma once
// Runs a world in a real window for a number of frames and loads the last frame, written as
// <name>Screenshot.png in $PETAL_SCREENSHOT_DIR (the build folder under CTest) so that people
// can look at it too.
//
// Only the photographed frame is drawn in pixels and shown. The frames before it go through
// the renderer with the GL rasteriser switched off (GL_RASTERIZER_DISCARD), so the renderer
// batches, culls and tells behaviours what the cameras see exactly as in a game drawn every
// frame, while a software rasteriser, which spends nearly all of a screenshot test's time
// filling and resolving multisampled pixels, has next to nothing to do.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace screenshot {

// One frame of the window's loop at its fixed step, through the world's renderer (if any)
// with no pixel drawn, and not shown. The window's events wait for the next drawn frame.
inline void stepWithoutPixels(eng::World& world, const eng::sdl::SdlWindow& window) {
    const eng::sdl::WindowSize size = window.drawableSize();
    world.screen().width = size.width;
    world.screen().height = size.height;
    glEnable(GL_RASTERIZER_DISCARD);
    world.step(1.f / 60.f);
    glDisable(GL_RASTERIZER_DISCARD);
}

// How many pixels of the rectangle [x0, x1) x [y0, y1) (origin bottom-left) pass `test`.
inline int countPixels(const eng::Texture& shot, int x0, int y0, int x1, int y1,
                       const std::function<bool(const eng::Color&)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(shot.pixel(x, y));
    return n;
}

inline std::string outputPath(const std::string& file) {
    const char* dir = std::getenv("PETAL_SCREENSHOT_DIR");
    return std::string(dir && *dir ? dir : ".") + "/" + file;
}

// `open` fills the world once the window and renderer exist (it may fail with gtest asserts);
// the frame comes back null when anything on the way failed. `beforeFrame`, if given, runs
// before each frame's step with the frame number about to run.
inline std::shared_ptr<eng::Texture> run(eng::World& world, const std::string& name, int frames,
                                         const std::function<void()>& open,
                                         std::function<void(eng::World&, int)> beforeFrame = {}) {
    eng::sdl::SdlWindow window;
    eng::sdl::WindowOptions options;
    options.vsync = false;
    options.multisampleInSoftware = true;  // the pictures as a phone draws them
    if (!window.open(options)) {
        ADD_FAILURE() << "no window: run under xvfb-run or with SDL_VIDEODRIVER=offscreen";
        return nullptr;
    }
    eng::sdl::GlRenderer renderer;
    if (!renderer.init(window.isGles())) {
        ADD_FAILURE() << "the renderer did not start";
        return nullptr;
    }
    open();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    world.setRenderBackend(&renderer);
    int frame = 0;
    for (; frame < frames - 1; ++frame) {
        if (beforeFrame) beforeFrame(world, frame);
        stepWithoutPixels(world, window);
    }
    eng::sdl::LoopOptions loop;
    loop.maxFrames = frames - frame;
    loop.fixedStep = true;
    loop.screenshotPath = outputPath(name + "Screenshot.png");
    if (beforeFrame)
        loop.beforeFrame = [first = frame, before = std::move(beforeFrame)](eng::World& w, int n) { before(w, first + n); };
    eng::sdl::runLoop(world, window, loop);
    world.setRenderBackend(nullptr);
    return eng::Texture::loadFile(loop.screenshotPath);
}

}  // namespace screenshot
