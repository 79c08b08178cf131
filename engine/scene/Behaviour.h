#pragma once
// Game logic attached to a scene object: per-frame hooks, physics and pointer callbacks, and
// frame routines (resumable routines, C++20 coroutines).
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace eng {

class Collider;
class Camera;
struct PointerEvent;
struct Time;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // Routines and registered routine names belong to the instance and are not copied.
    Behaviour(const Behaviour& other) : Component(other), started_(false) {}

    // Per frame, in the frame order of the engine.
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedStep() {}
    // Physics: another collider began / stopped overlapping a trigger on this object.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerLeave(Collider&) {}
    // UI pointer events on this object's graphic.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    // A renderer on this object is about to be drawn by `camera`.
    virtual void onWillRender(Camera&) {}
    virtual void onAppPause(bool) {}

    bool isStarted() const { return started_; }

    // --- frame routines ---
    // Starts a routine owned by this behaviour. It runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    // Starts a routine registered under `name` (see registerRoutine). An unknown name is a
    // logged error and returns an empty handle.
    RoutineHandle startRoutine(std::string_view name, RoutineArgs args = {});
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    bool hasRoutine(std::string_view name) const { return named_.count(std::string(name)) > 0; }
    // Registers a routine by name, usually in onCreate.
    void registerRoutine(std::string name, std::function<Routine(const RoutineArgs&)> factory);
    template <class T>
    void registerRoutine(std::string name, Routine (T::*method)()) {
        registerRoutine(std::move(name), [this, method](const RoutineArgs&) { return (static_cast<T*>(this)->*method)(); });
    }

    // Shortcuts to the engine's clock and random source.
    Time& time() const;
    float deltaTime() const;

private:
    friend class World;
    bool started_ = false;
    std::map<std::string, std::function<Routine(const RoutineArgs&)>, std::less<>> named_;
};

template <class Derived>
using BehaviourOf = Cloneable<Derived, Behaviour>;

}  // namespace eng
