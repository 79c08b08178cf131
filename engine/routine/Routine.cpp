/*
 * Connects coroutines to the scheduler. Each await_suspend finds its RoutineTask through the
 * promise and has the wait recorded there, and the scheduler later decides from that record when
 * to resume. The promise's task pointer must therefore be set before a routine first runs, as
 * RoutineScheduler::create does.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown to learn its type. As nothing leaves this function, the coroutine goes on to
        // its final suspend point and the scheduler counts it as finished, not stopped.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string name = task && task->state ? task->state->name : std::string();
    log::error("routine " + (name.empty() ? std::string("(unnamed)") : "\"" + name + "\"") +
               " ended by an exception: " + what);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

namespace {
RoutineTask& taskOf(Routine::Handle h) { return *h.promise().task; }
void markSuspended(RoutineTask& task, WaitKind kind) {
    task.wait = kind;
    // Kept so that the frame in which the wait began does not count towards it.
    task.suspendFrame = task.scheduler->time().frameCount;
    task.elapsed = 0;
}
}  // namespace

bool Routine::ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask& task = taskOf(h);
    state = task.scheduler->startChild(task, std::move(child));
    // False resumes the parent at once, when no child was started. Otherwise the child is queued
    // and runs after the parent has suspended.
    return state != nullptr;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    RoutineTask& task = taskOf(h);
    task.scheduler->waitOn(task, state);
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    RoutineTask& task = taskOf(h);
    markSuspended(task, WaitKind::Frames);
    task.frames = frames;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineTask& task = taskOf(h);
    markSuspended(task, WaitKind::Seconds);
    task.seconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineTask& task = taskOf(h);
    markSuspended(task, WaitKind::Condition);
    task.condition = std::move(condition);
}

}  // namespace eng
