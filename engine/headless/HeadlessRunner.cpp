/*
 * Steps a world frame by frame while feeding it scripted input. Each started script keeps a cursor
 * into its sorted events; every frame first delivers the events that are due, then calls the hook,
 * then steps the world, and only then advances the frame counter. The two run-until methods are
 * loops over that single step.
 */
#include "engine/headless/HeadlessRunner.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
float defaultStep(const WorldOptions& options) { return options.fixedFrameStep > 0 ? options.fixedFrameStep : 1.f / 60.f; }
}  // namespace

HeadlessRunner::HeadlessRunner(WorldOptions options)
    : owned_(std::make_unique<World>(options)), world_(owned_.get()), step_(defaultStep(options)) {}

// owned_ stays null here, so the caller must keep the world alive for as long as the runner uses
// it.
HeadlessRunner::HeadlessRunner(World& world) : world_(&world), step_(1.f / 60.f) {}

HeadlessRunner::~HeadlessRunner() = default;

// The script is unfolded once, so later changes to it have no effect on this run. A script without
// events is not kept, or it would count as running.
void HeadlessRunner::play(const TouchScript& script) {
    Running r;
    r.events = script.events();
    r.startFrame = frame_;
    if (!r.events.empty()) scripts_.push_back(std::move(r));
}

void HeadlessRunner::deliver() {
    using Kind = TouchScript::Event::Kind;
    Input& in = world_->input();
    for (Running& r : scripts_) {
        // Events are in frame order, so one cursor is enough. An event at frame 3 of a script
        // started at frame 10 is due when frame_ is 13.
        while (r.next < r.events.size() && r.startFrame + r.events[r.next].frame <= frame_) {
            const TouchScript::Event& e = r.events[r.next++];
            switch (e.kind) {
                case Kind::FingerDown: in.fingerDown(e.finger, e.position); break;
                case Kind::FingerMove: in.fingerMove(e.finger, e.position); break;
                case Kind::FingerUp: in.fingerUp(e.finger, e.position); break;
                case Kind::FingerCancel: in.fingerCancel(e.finger); break;
                case Kind::KeyPress: in.keyPress(e.key); break;
                case Kind::KeyRelease: in.keyRelease(e.key); break;
                case Kind::MousePress: in.mousePress(e.button); break;
                case Kind::MouseRelease: in.mouseRelease(e.button); break;
            }
        }
    }
    // A script leaves the list in the same step that delivers its last event, before the world has
    // run that frame.
    scripts_.erase(std::remove_if(scripts_.begin(), scripts_.end(),
                                  [](const Running& r) { return r.next >= r.events.size(); }),
                   scripts_.end());
}

void HeadlessRunner::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        deliver();
        if (beforeFrame_) beforeFrame_(*world_, frame_);
        world_->step(step_);
        ++frame_;
    }
}

RunResult HeadlessRunner::runUntil(const std::function<bool()>& done, int maxFrames) {
    RunResult result;
    // The condition is tested before the cap, so one that comes true on the last allowed frame
    // still counts as reached.
    while (!(result.reached = done())) {
        if (result.frames >= maxFrames) {
            log::warning("headless run: condition not met after " + std::to_string(maxFrames) + " frames");
            break;
        }
        step();
        ++result.frames;
    }
    return result;
}

int HeadlessRunner::runScripts(int maxFrames) {
    int frames = 0;
    while (scriptsRunning() && frames < maxFrames) {
        step();
        ++frames;
    }
    // The settling frame is skipped if nothing ran or the cap was hit. A tap at frame 0, alone on
    // a fresh runner, takes two frames to deliver and returns 3.
    if (frames > 0 && frames < maxFrames) {
        step();
        ++frames;
    }
    return frames;
}

}  // namespace eng
