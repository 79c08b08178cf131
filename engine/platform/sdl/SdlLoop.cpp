/*
 * Runs the world frame by frame until the window closes, keepRunning says no or maxFrames is
 * reached. Each pass applies the waiting events, works out the time step, steps the world, saves
 * requested pictures, swaps and then sleeps off what is left of the frame's time. Pictures are
 * read before the swap, because the back buffer's content is undefined after it.
 */
#include "engine/platform/sdl/SdlLoop.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlScreenCapture.h"
#include "engine/platform/sdl/SdlScreenshot.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/scene/World.h"

namespace eng::sdl {

namespace {
// Returns false when the app should quit.
bool pumpEvents(World& world, SdlWindow& window) {
    SDL_Event event;
    WindowSize size = window.drawableSize();
    float scale = window.pixelScale();
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // Quitting returns at once, and events still queued behind it are not applied.
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.input().cancelAll();
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) world.sendAppPause(true);
                if (event.window.event == SDL_WINDOWEVENT_RESTORED) world.sendAppPause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND: world.sendAppPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: world.sendAppPause(false); break;
            default: applyInputEvent(event, world.input(), size, scale); break;
        }
    }
    return true;
}
}  // namespace

int runLoop(World& world, SdlWindow& window, const LoopOptions& options) {
    int frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (options.maxFrames < 0 || frames < options.maxFrames) {
        if (!pumpEvents(world, window)) break;
        if (options.keepRunning && !options.keepRunning()) break;
        WindowSize size = window.drawableSize();
        world.screen().width = size.width;
        world.screen().height = size.height;

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / freq);
        last = now;
        if (options.fixedStep) dt = 1.f / 60.f;
        // The first step measures almost no time, as the clock was read just before the loop; the
        // lower bound keeps it above zero. The upper bound stops a long stall from becoming one
        // huge step.
        dt = std::clamp(dt, 1e-4f, Time::kMaxFrameStep);

        if (options.beforeFrame) options.beforeFrame(world, frames);
        world.step(dt);
        ++frames;
        // frames is already counted up here: with maxFrames 3 this holds in the third pass. A run
        // ended earlier by quit or keepRunning writes no screenshotPath picture.
        bool lastFrame = options.maxFrames >= 0 && frames == options.maxFrames;
        if (auto* capture = dynamic_cast<FramebufferCapture*>(world.services().screenCapture.get()))
            capture->writePending(size.width, size.height);
        if (lastFrame && !options.screenshotPath.empty()) {
            if (writePng(options.screenshotPath, readFramebuffer(size.width, size.height)))
                log::info("screenshot: " + options.screenshotPath);
        }
        window.swap();
        if (options.showAfterFirstFrame && frames == 1) window.show();
        // One is taken off so that afterFrame gets the same number beforeFrame got.
        if (options.afterFrame) options.afterFrame(world, frames - 1);

        // Pace to the target frame rate when the swap does not (no vsync, hidden window).
        int target = world.time().targetFrameRate;
        if ((!options.fixedStep || options.paceFixedStep) && target > 0) {
            // Time is counted from before the step, so drawing and the swap are included. At a
            // target of 60 the budget is about 16.7 ms; with 10 ms spent, the delay is cut down to
            // 6 whole ms.
            double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            double budget = 1.0 / target;
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
        }
    }
    return frames;
}

}  // namespace eng::sdl
