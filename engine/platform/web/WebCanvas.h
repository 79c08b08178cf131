#pragma once
// The page's canvas with its WebGL2 context. The canvas follows the size the page gives it
// (CSS pixels) times devicePixelRatio, so it draws at the screen's own density.
#include <emscripten/html5.h>

namespace eng::web {

struct CanvasSize {
    int width = 0;    // drawing-buffer pixels
    int height = 0;
    float pixelRatio = 1;  // drawing-buffer pixels per CSS pixel
};

class WebCanvas {
public:
    // False (with a log line) when the browser offers no WebGL2 context.
    bool open(const char* selector, int samples);
    // Matches the drawing buffer to the canvas's current size on the page.
    CanvasSize fitToPage();
    // From now on the drawing buffer keeps this size, whatever the page's (which scales it).
    void fixSize(int width, int height);
    CanvasSize size() const { return size_; }
    const char* selector() const { return selector_; }

private:
    const char* selector_ = "#canvas";
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    CanvasSize size_;
    int fixedWidth_ = 0, fixedHeight_ = 0;
};

}  // namespace eng::web
