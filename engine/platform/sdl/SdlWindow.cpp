#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/platform/sdl/GlDriver.h"

namespace eng::sdl {

namespace {
// Asks for ES 3.0 or core 3.3 and returns null when the driver refuses, which lets the caller try
// the other kind.
SDL_GLContext tryContext(SDL_Window* window, bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
}  // namespace

SdlWindow::~SdlWindow() {
    destroyWindowAndContext();
    // Only a successful start is undone, and only after the window and context that depend on it
    // are gone.
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The context goes before its window, and both pointers are cleared so that a second call, such as
// the destructor's after a rebuild, does nothing.
void SdlWindow::destroyWindowAndContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool SdlWindow::createWithSamples(const WindowOptions& options, int samples) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil. Without one a software rasteriser writes depth whole
    // instead of merging it with stencil bits it must keep: an eighth of its time.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        if (samples > 0) {
            log::warning(std::string("window: no window with ") + std::to_string(samples) +
                         "x multisampling (" + SDL_GetError() + "); trying without");
        } else {
            log::error(std::string("window: could not be created: ") + SDL_GetError());
        }
        return false;
    }
    context_ = tryContext(window_, true);
    gles_ = context_ != nullptr;
    if (!context_) context_ = tryContext(window_, false);
    if (!context_) {
        if (samples > 0) {
            log::warning(std::string("window: no OpenGL context with ") + std::to_string(samples) +
                         "x multisampling (" + SDL_GetError() + "); trying without");
        } else {
            log::error(std::string("window: no OpenGL ES 3.0 or OpenGL 3.3 context: ") + SDL_GetError());
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool SdlWindow::open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("window: SDL video could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Multisampled where the driver draws on a graphics card; a driver that offers no such
    // buffer (or fails with it) gets the plain one, with a log line, and the game runs on
    // with jagged edges. Only a context tells what draws, so unless multisampling is wanted
    // in software too, the plain context comes first: a software rasteriser keeps it (making
    // a second one there costs a sixth of the start), a graphics card trades it for the
    // multisampled one.
    const int wanted = std::max(0, options.samples);
    const bool probeFirst = wanted > 0 && !options.multisampleInSoftware;
    if (!createWithSamples(options, probeFirst ? 0 : wanted) &&
        (probeFirst || wanted == 0 || !createWithSamples(options, 0)))
        return false;
    SDL_GL_MakeCurrent(window_, context_);
    if (probeFirst) {
        if (isSoftwareRasteriser()) {
            log::info("window: " + glRendererName() + " draws in software: no multisampling");
        } else {
            destroyWindowAndContext();
            if (!createWithSamples(options, wanted) && !createWithSamples(options, 0)) return false;
            SDL_GL_MakeCurrent(window_, context_);
        }
    }
    int buffers = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    if (buffers > 0) SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glVersion_ = version ? version : "?";
    log::info("window: " + std::to_string(options.width) + "x" + std::to_string(options.height) + ", " + glVersion_ +
              ", " + (samples_ > 0 ? std::to_string(samples_) + "x multisampling" : std::string("no multisampling")));
    return true;
}

WindowSize SdlWindow::drawableSize() const {
    WindowSize s;
    if (window_) SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

// A window 540 points wide with 1080 drawable pixels gives 2. Without a window, or with a zero
// width, it falls back to 1 and avoids dividing by zero.
float SdlWindow::pixelScale() const {
    if (!window_) return 1.f;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    WindowSize d = drawableSize();
    return w > 0 ? float(d.width) / float(w) : 1.f;
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::show() {
    if (window_ && !isShown()) SDL_ShowWindow(window_);
}

bool SdlWindow::isShown() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

}  // namespace eng::sdl
