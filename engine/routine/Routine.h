#pragma once
// Frame routines: C++20 coroutines advanced once per frame by the scheduler.
//
//   eng::Routine Door::Open() {
//       co_await eng::waitSeconds(0.5);
//       co_await eng::nextFrame();
//       co_await startRoutine("Close");   // waits until that routine ends
//   }
//
// Timing rules (all in the scheduler's phase of the frame, after the per-frame updates):
// - a routine runs at once, when started, up to its first wait;
// - nextFrame() / waitFrames(n) resume n frames after the frame that waited;
// - waitSeconds(s) resumes in the first later frame whose summed frame steps since the wait
//   reach s (with Time::kEpsilon of slack);
// - waitUntil(cond) tests cond from the next frame on, once per frame;
// - waiting for another routine resumes right when it ends (in the same frame); if it is
//   stopped instead, the waiter resumes in the scheduler's next pass.
// Coroutine lambdas dangle once the lambda temporary dies: pass values as parameters of a
// member or free function instead of capturing them.
#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
class RoutineScheduler;
struct RoutineTask;

using RoutineArgs = std::vector<std::any>;

// Reads argument i as T, or `fallback` when it is missing or of another type.
template <class T>
T routineArg(const RoutineArgs& args, std::size_t i, T fallback = T{}) {
    if (i >= args.size()) return fallback;
    if (const T* v = std::any_cast<T>(&args[i])) return *v;
    return fallback;
}

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await on an unstarted routine starts it (owned by the awaiting routine's owner)
    // and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

// What handles see of a started routine.
struct RoutineState {
    bool ended = false;    // finished, or stopped
    bool stopped = false;  // ended by a stop rather than by running to its end
    std::string name;
    std::vector<std::weak_ptr<RoutineTask>> waiters;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool isRunning() const { return state_ && !state_->ended; }
    bool hasEnded() const { return !state_ || state_->ended; }
    bool wasStopped() const { return state_ && state_->stopped; }
    explicit operator bool() const { return bool(state_); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    struct Awaiter {
        std::shared_ptr<RoutineState> state;
        bool await_ready() const noexcept { return !state || state->ended; }
        void await_suspend(Routine::Handle h);
        void await_resume() noexcept { state.reset(); }  // see the note on waitUntil
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> state;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle h);
    void await_resume() noexcept { state.reset(); }
};

// --- waits ---
struct WaitFrames {
    int frames = 1;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() noexcept { condition = nullptr; }
};

inline WaitFrames nextFrame() { return {1}; }
inline WaitFrames waitFrames(int n) { return {n}; }
inline WaitSeconds waitSeconds(double s) { return {s}; }
// g++ 12 destroys some temporaries of a co_await expression twice. A condition that owns
// something (a lambda capturing a shared_ptr or a string by value) would then be freed twice,
// so conditions must be trivially destructible: capture `this`, references and plain values.
// The awaiters themselves let go of what they hold when they resume, for the same reason.
template <class F>
WaitUntil waitUntil(F condition) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "waitUntil: capture only this, references and plain values (see Routine.h)");
    return {std::function<bool()>(condition)};
}
template <class F>
WaitUntil waitWhile(F condition) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "waitWhile: capture only this, references and plain values (see Routine.h)");
    return {std::function<bool()>([condition] { return !condition(); })};
}

}  // namespace eng
