/*
 * Makes a WebGL2 context current on the canvas and then sizes the drawing buffer through
 * fitToPage(), which can be called again whenever the page may have changed. A size stored by
 * fixSize() overrides the measured one in every later call.
 */
#include "engine/platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>

#include "engine/core/Log.h"

namespace eng::web {

bool WebCanvas::open(const char* selector, int samples) {
    // Only the pointer is kept and later calls look the canvas up by it, so the string must
    // outlive this object.
    selector_ = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = samples > 0;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(selector, &attributes);
    if (context_ <= 0) {
        log::error("canvas: this browser offers no WebGL2");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    fitToPage();
    return true;
}

CanvasSize WebCanvas::fitToPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    // 360 CSS pixels at a ratio of 2.5 give 900. A collapsed canvas still gets one pixel.
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    if (fixedWidth_ > 0) {
        width = fixedWidth_;
        height = fixedHeight_;
        // With a fixed size the ratio comes from the heights: 960 over 480 CSS pixels is 2.
        ratio = cssHeight > 0 ? double(height) / cssHeight : 1.0;
    }
    // Setting the size clears the drawing buffer, so it is done only on a change.
    if (width != size_.width || height != size_.height) emscripten_set_canvas_element_size(selector_, width, height);
    size_ = {width, height, float(ratio)};
    return size_;
}

void WebCanvas::fixSize(int width, int height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
    // Shown whole at its own shape, bars beside it where the page's differs.
    EM_ASM({ const c = document.querySelector(UTF8ToString($0)); if (c) c.style.objectFit = 'contain'; }, selector_);
    fitToPage();
}

}  // namespace eng::web
