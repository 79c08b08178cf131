#pragma once
// The windowed frame loop: events to input, a real (clamped) frame time, one world step per
// frame (the world calls the renderer in its render phase), buffer swap, frame pacing.
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace eng::sdl {

class SdlWindow;

struct LoopOptions {
    int maxFrames = -1;              // stop after this many frames (-1: until the window closes)
    bool fixedStep = false;          // step 1/60 s per frame whatever the clock says (screenshots)
    // Keep a fixed-step run to the frame rate too when the swap does not (a person watches it:
    // the bot or a replay in the window); unset, fixed steps run as fast as frames are drawn.
    bool paceFixedStep = false;
    std::string screenshotPath;      // write the last frame here as a PNG
    // Called before each frame's step, with the frame number about to run (scripted input).
    std::function<void(World&, int frame)> beforeFrame;
    // Called after each frame has been drawn and swapped, with its number.
    std::function<void(World&, int frame)> afterFrame;
    // Asked before each frame when set; false closes the loop (a scripted run that cannot go on).
    std::function<bool()> keepRunning;
    // Show a window made hidden once the first frame is in its buffer, so that the first
    // picture on screen is that frame rather than an empty window.
    bool showAfterFirstFrame = false;
};

// Returns the number of frames run.
int runLoop(World& world, SdlWindow& window, const LoopOptions& options);

}  // namespace eng::sdl
