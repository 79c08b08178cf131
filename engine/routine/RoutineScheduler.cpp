/*
 * Runs routines as tasks, from their start to the destruction of their coroutine frame. start()
 * steps a new task to its first wait, resumeAll() checks the waits once per pass, and both drain
 * runQueue_, which holds children to begin and waiters whose routine has finished. A task ends in
 * finish(), whether it ran out or was stopped. Dead tasks stay in tasks_ until compact() runs with
 * passDepth_ at 0, because loops walk the list by index while routines may add to it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"

namespace eng {

RoutineScheduler::~RoutineScheduler() { stopAll(); }

// Takes the coroutine frame over from the Routine; from here on finish() destroys it. An empty
// Routine gives null.
std::shared_ptr<RoutineTask> RoutineScheduler::create(Behaviour* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto task = std::make_shared<RoutineTask>();
    task->scheduler = this;
    task->handle = h;
    task->owner = owner;
    if (owner) task->ownerAnchor = owner->anchor();
    task->state = std::make_shared<RoutineState>();
    task->state->name = std::move(name);
    h.promise().task = task.get();
    tasks_.push_back(task);
    return task;
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine, std::string name) {
    auto task = create(owner, std::move(routine), std::move(name));
    if (!task) return {};
    RoutineHandle handle(task->state);
    ++passDepth_;
    step(task);  // runs at once up to its first wait
    drain();
    --passDepth_;
    return handle;
}

std::shared_ptr<RoutineState> RoutineScheduler::startChild(RoutineTask& parent, Routine child) {
    auto task = create(parent.owner, std::move(child), {});
    if (!task) return {};
    // The parent is registered first, so a child that ends in its first step still wakes it. The
    // child is queued and not stepped, because the parent is still marked running and step() would
    // ignore its wake-up.
    waitOn(parent, task->state);
    runQueue_.push_back(task);
    return task->state;
}

void RoutineScheduler::waitOn(RoutineTask& task, const std::shared_ptr<RoutineState>& target) {
    task.wait = WaitKind::Routine;
    task.suspendFrame = time_.frameCount;
    target->waiters.push_back(shared(&task));
}

std::shared_ptr<RoutineTask> RoutineScheduler::shared(RoutineTask* task) const {
    for (auto it = tasks_.rbegin(); it != tasks_.rend(); ++it)
        if (it->get() == task) return *it;
    return {};
}

void RoutineScheduler::step(const std::shared_ptr<RoutineTask>& task) {
    // Resuming a coroutine that is not suspended is undefined behaviour, so a running task is left
    // alone.
    if (task->dead || task->running) return;
    // Cleared before the resume, because the awaiter reached during it sets the next wait.
    task->wait = WaitKind::None;
    task->running = true;
    task->handle.resume();
    task->running = false;
    // Tested first: a routine that reaches its end after a stop was requested counts as finished,
    // not stopped.
    if (task->handle.done()) {
        finish(task, false);
    } else if (task->stopRequested) {
        finish(task, true);
    }
}

void RoutineScheduler::drain() {
    while (!runQueue_.empty()) {
        auto task = std::move(runQueue_.front());
        runQueue_.pop_front();
        step(task);
    }
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineTask>& task, bool stopped) {
    if (task->dead) return;
    // Set before destroy(), since destructors of the routine's locals may call back into the
    // scheduler and must find this task already dead.
    task->dead = true;
    task->handle.destroy();
    task->handle = {};
    task->condition = nullptr;
    auto state = task->state;
    state->ended = true;
    state->stopped = stopped;
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (!waiter || waiter->dead || waiter->wait != WaitKind::Routine) continue;
        if (stopped) {
            waiter->wait = WaitKind::Ready;  // picked up by the next pass
        } else {
            runQueue_.push_back(waiter);  // resumes in this same call chain
        }
    }
}

void RoutineScheduler::stopTask(const std::shared_ptr<RoutineTask>& task) {
    if (task->dead) return;
    if (task->running) {
        task->stopRequested = true;  // ended as soon as it reaches its next wait
        return;
    }
    finish(task, true);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle || handle.hasEnded()) return;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task->state == handle.state()) {
            stopTask(task);
            break;
        }
    }
}

void RoutineScheduler::stopOwnedBy(const Behaviour* owner) {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        if (task->owner == owner && !task->dead) stopTask(task);
    }
}

void RoutineScheduler::stopAll() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        auto task = tasks_[i];
        stopTask(task);
    }
    compact();
}

void RoutineScheduler::resumeAll() {
    const std::int64_t frame = time_.frameCount;
    const double dt = time_.deltaTime;
    ++passDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks_[i];
        if (task->dead || task->running) continue;
        // The anchor is asked before the owner is touched, because the owner pointer may outlive
        // its object. While an owner is queued for destruction its tasks are skipped, not ended,
        // and their elapsed time stands still.
        if (task->owner) {
            // An owner that is gone or queued for destruction runs nothing more.
            if (!task->ownerAnchor->target) {
                finish(task, true);
                continue;
            }
            if (task->owner->isDestroyQueued()) continue;
        }
        bool ready = false;
        switch (task->wait) {
            case WaitKind::None:
            case WaitKind::Routine: break;
            case WaitKind::Ready: ready = true; break;
            // A wait of 3 frames begun in frame 10 is over in frame 13.
            case WaitKind::Frames: ready = frame >= task->suspendFrame + task->frames; break;
            case WaitKind::Seconds:
                // With steps of 0.2, a wait of 0.5 begun in frame 10 sums to 0.2, 0.4 and 0.6 and
                // is over in frame 13. A wait of 0 still lasts until the next frame.
                if (frame > task->suspendFrame) {
                    task->elapsed += dt;
                    ready = task->elapsed + Time::kEpsilon >= task->seconds;
                }
                break;
            case WaitKind::Condition:
                // An empty condition counts as met.
                ready = frame > task->suspendFrame && (!task->condition || task->condition());
                break;
        }
        if (ready) {
            step(task);
            drain();
        }
    }
    --passDepth_;
    compact();
}

void RoutineScheduler::compact() {
    // Erasing during a pass would shift the indexes an outer loop is using, so the dead tasks wait
    // for a later call.
    if (passDepth_ > 0) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->dead; }), tasks_.end());
}

std::size_t RoutineScheduler::runningCount() const {
    return std::size_t(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace eng
