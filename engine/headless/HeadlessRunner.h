#pragma once
// Drives a world without a window: fixed-step frames, scripted touches, keys and mouse
// buttons fed to its Input before each frame, and runs until a condition with a frame cap.
#include <functional>
#include <memory>

#include "engine/headless/TouchScript.h"
#include "engine/scene/World.h"

namespace eng {

struct RunResult {
    bool reached = false;  // the condition held
    int frames = 0;        // frames stepped
};

class HeadlessRunner {
public:
    // Owns a new world.
    explicit HeadlessRunner(WorldOptions options = {});
    // Drives a world that someone else owns.
    explicit HeadlessRunner(World& world);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    World& world() { return *world_; }

    // The frame time of each step: the options' fixed frame step for a world the runner
    // made, 1/60 s for one it was given, unless set.
    void setStep(float seconds) { step_ = seconds; }
    float stepSeconds() const { return step_; }

    // Starts a script: its frame 0 is the next frame stepped. Scripts run side by side.
    void play(const TouchScript& script);
    bool scriptsRunning() const { return !scripts_.empty(); }

    // Called before each frame with the runner's frame number (0 for the first it steps),
    // after the scripted events of that frame have been reported.
    void setBeforeFrame(std::function<void(World&, int frame)> hook) { beforeFrame_ = std::move(hook); }

    void step(int frames = 1);
    // Steps until `done` holds (checked before each frame) or `maxFrames` frames have run;
    // hitting the cap is a warning.
    RunResult runUntil(const std::function<bool()>& done, int maxFrames);
    // Steps until every started script has delivered its last event, then one frame more
    // so that it settles (a tap released in its own frame reads Ended then). Returns frames.
    int runScripts(int maxFrames = 100000);

    // Frames stepped by this runner.
    int frame() const { return frame_; }

private:
    struct Running {
        std::vector<TouchScript::Event> events;
        std::size_t next = 0;
        int startFrame = 0;
    };
    void deliver();

    std::unique_ptr<World> owned_;
    World* world_;
    float step_;
    int frame_ = 0;
    std::vector<Running> scripts_;
    std::function<void(World&, int)> beforeFrame_;
};

}  // namespace eng
