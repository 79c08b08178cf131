#pragma once
// The game window with its OpenGL ES 3.0 context (desktop GL 3.3 core when ES is not to be
// had). Portrait 540x960 by default and resizable.
#include <string>

#include <SDL.h>

#include "engine/platform/sdl/SdlInput.h"

namespace eng::sdl {

struct WindowOptions {
    std::string title = "Petalway";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    // Made hidden: tools that only take screenshots, and the game, which shows it once its
    // first frame is drawn (a window mapped before that shows black while the start works).
    bool hidden = false;
    int samples = 4;      // multisampling asked for (0: none); without it where none is offered
    // A software rasteriser gets no multisampling unless this is set: there it costs two to
    // three times the frame (on a phone's GPU it is nearly free).
    bool multisampleInSoftware = false;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (with a log line) when no window or GL context could be made.
    bool open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    WindowSize drawableSize() const;
    // Drawable pixels per window point (above 1 on high-density screens).
    float pixelScale() const;
    void swap();
    // Maps a window made hidden (nothing when it shows already).
    void show();
    bool isShown() const;
    bool isGles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }
    // Samples per pixel of the framebuffer the window got (0 when not multisampled).
    int samples() const { return samples_; }
    SDL_Window* handle() const { return window_; }

private:
    bool createWithSamples(const WindowOptions& options, int samples);
    void destroyWindowAndContext();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool sdlStarted_ = false;
    int samples_ = 0;
    std::string glVersion_;
};

}  // namespace eng::sdl
