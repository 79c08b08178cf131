#pragma once
// The page's frame loop: one world step per animation frame (requestAnimationFrame), with the
// desktop's clamped real frame time; nothing runs while the page is hidden, and the world
// hears of it as an app pause.
#include <functional>

namespace eng {
class World;
}

namespace eng::web {

class WebCanvas;

struct LoopOptions {
    bool fixedStep = false;  // 1/60 s per frame whatever the clock says (the bot, replays)
    // World frames per animation frame; only the last of them is drawn (a fast bot).
    int stepsPerFrame = 1;
    std::function<void(World&, int frame)> beforeFrame;  // before each world step
    std::function<void(World&, int frame)> afterFrame;   // after each drawn frame
};

// Starts the loop and returns; the browser calls it from then on.
void startLoop(World& world, WebCanvas& canvas, LoopOptions options);

}  // namespace eng::web
