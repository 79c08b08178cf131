#pragma once
// Runs a world in a real window for a number of frames and loads the last frame, written as
// <name>Screenshot.png in $PETAL_SCREENSHOT_DIR (the build folder under CTest) so that people
// can look at it too.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace screenshot {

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
    eng::sdl::LoopOptions loop;
    loop.maxFrames = frames;
    loop.fixedStep = true;
    loop.screenshotPath = outputPath(name + "Screenshot.png");
    loop.beforeFrame = std::move(beforeFrame);
    eng::sdl::runLoop(world, window, loop);
    world.setRenderBackend(nullptr);
    return eng::Texture::loadFile(loop.screenshotPath);
}

}  // namespace screenshot
