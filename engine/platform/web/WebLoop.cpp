/*
 * Runs the world from the browser's animation frames, with its state in one static Loop because
 * the callbacks are plain functions. Each frame refits the canvas, passes its size to the world's
 * screen, works out the time step and then steps the world one or more times. The visibility
 * callback halts this and restarts the clock when the page returns.
 */
#include "engine/platform/web/WebLoop.h"

#include <algorithm>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Time.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/World.h"

namespace eng::web {

namespace {

struct Loop {
    World* world = nullptr;
    WebCanvas* canvas = nullptr;
    LoopOptions options;
    double last = 0;  // ms
    bool hidden = false;
    int frames = 0;
};

Loop& loop() {
    static Loop l;
    return l;
}

// The count rises after the step, so beforeFrame gets the number of the frame about to run, from
// 0.
void stepOnce(Loop& l, float dt) {
    if (l.options.beforeFrame) l.options.beforeFrame(*l.world, l.frames);
    l.world->step(dt);
    ++l.frames;
}

void frame(void*) {
    Loop& l = loop();
    if (l.hidden) return;
    const CanvasSize size = l.canvas->fitToPage();
    l.world->screen().width = size.width;
    l.world->screen().height = size.height;
    const double now = emscripten_get_now();
    float dt = float((now - l.last) / 1000.0);
    l.last = now;
    if (l.options.fixedStep) dt = 1.f / 60.f;
    dt = std::clamp(dt, 1e-4f, Time::kMaxFrameStep);
    // Extra steps of a fast bot are not drawn: the world steps as it does headless.
    RenderBackend* renderer = l.world->renderBackend();
    // Every step gets the full dt: with stepsPerFrame 3, two steps run without a renderer and the
    // third draws, so the world advances by 3 * dt.
    for (int i = 1; i < l.options.stepsPerFrame; ++i) {
        l.world->setRenderBackend(nullptr);
        stepOnce(l, dt);
        l.world->setRenderBackend(renderer);
    }
    stepOnce(l, dt);
    // Less one, to give the drawn frame the same number beforeFrame had for it.
    if (l.options.afterFrame) l.options.afterFrame(*l.world, l.frames - 1);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Loop& l = loop();
    const bool hidden = event->hidden != 0;
    if (hidden == l.hidden) return EM_FALSE;
    l.hidden = hidden;
    // Fingers still down are dropped before the world hears of the pause, as their ends may never
    // reach a hidden page.
    if (hidden) l.world->input().cancelAll();
    l.world->sendAppPause(hidden);
    l.last = emscripten_get_now();  // the hidden time is no frame step
    return EM_FALSE;
}

}  // namespace

// This returns at once and the loop keeps pointers, so world and canvas must live as long as the
// page runs.
void startLoop(World& world, WebCanvas& canvas, LoopOptions options) {
    Loop& l = loop();
    l.world = &world;
    l.canvas = &canvas;
    l.options = std::move(options);
    l.options.stepsPerFrame = std::max(1, l.options.stepsPerFrame);
    l.last = emscripten_get_now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
}

}  // namespace eng::web
