#pragma once
// Runs every frame routine of a world. One pass per frame (the routine phase); routines are
// resumed in the order they were started.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace eng {

struct Time;

enum class WaitKind { None, Frames, Seconds, Condition, Routine, Ready };

struct RoutineTask {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;      // null for engine-owned routines
    std::shared_ptr<Anchor> ownerAnchor;
    std::shared_ptr<RoutineState> state;
    WaitKind wait = WaitKind::None;
    std::int64_t suspendFrame = 0;
    int frames = 0;
    double seconds = 0;
    double elapsed = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine and runs it at once up to its first wait.
    RoutineHandle start(Behaviour* owner, Routine routine, std::string name = {});
    // Creates a child routine for `co_await child()`: the awaiting routine waits on it and the
    // child runs as soon as its parent has suspended (same call chain, not a later frame).
    // Running children from a queue instead of the parent's stack keeps long chains of
    // children that finish without waiting from overflowing the stack.
    std::shared_ptr<RoutineState> startChild(RoutineTask& parent, Routine child);
    void stop(const RoutineHandle& handle);
    void stopOwnedBy(const Behaviour* owner);
    void stopAll();
    // The routine phase of a frame.
    void resumeAll();

    std::size_t runningCount() const;
    const Time& time() const { return time_; }

    // Used by the awaiters.
    void waitOn(RoutineTask& task, const std::shared_ptr<RoutineState>& target);
    std::shared_ptr<RoutineTask> shared(RoutineTask* task) const;

private:
    std::shared_ptr<RoutineTask> create(Behaviour* owner, Routine routine, std::string name);
    void step(const std::shared_ptr<RoutineTask>& task);
    void drain();
    void finish(const std::shared_ptr<RoutineTask>& task, bool stopped);
    void stopTask(const std::shared_ptr<RoutineTask>& task);
    void compact();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::deque<std::shared_ptr<RoutineTask>> runQueue_;
    int passDepth_ = 0;
};

}  // namespace eng
