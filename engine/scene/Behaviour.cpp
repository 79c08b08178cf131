/*
 * Passes a behaviour's routine calls on to the scheduler of the world it is in. Before a start,
 * the code checks that there is a world and that the owner is active in the hierarchy; a refused
 * start returns an empty handle. Routines started by name are built from the factories kept in
 * named_.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
World* worldOrLog(const Behaviour& b, std::string_view what) {
    World* w = b.world();
    if (!w) log::error(std::string("cannot start routine ") + std::string(what) + ": the behaviour is not in a world");
    return w;
}
}  // namespace

RoutineHandle Behaviour::startRoutine(Routine routine) {
    World* w = worldOrLog(*this, "(unnamed)");
    if (!w || !routine.valid()) return {};
    // A non-null world implies a non-null owner, since world() is read through the owner, so
    // owner() can be dereferenced here.
    if (!owner()->activeInHierarchy()) {
        log::warning("routine not started: \"" + owner()->name() + "\" is inactive");
        return {};
    }
    return w->routines().start(this, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::string_view name, RoutineArgs args) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        log::error("no routine named \"" + std::string(name) + "\" on \"" + (owner() ? owner()->name() : std::string("?")) + "\"");
        return {};
    }
    World* w = worldOrLog(*this, name);
    if (!w) return {};
    if (!owner()->activeInHierarchy()) {
        log::warning("routine \"" + std::string(name) + "\" not started: \"" + owner()->name() + "\" is inactive");
        return {};
    }
    // The factory runs after all the checks, so a refused start never creates a coroutine.
    return w->routines().start(this, it->second(args), std::string(name));
}

void Behaviour::stopRoutine(const RoutineHandle& handle) {
    if (World* w = world()) w->routines().stop(handle);
}

void Behaviour::stopAllRoutines() {
    if (World* w = world()) w->routines().stopOwnedBy(this);
}

void Behaviour::registerRoutine(std::string name, std::function<Routine(const RoutineArgs&)> factory) {
    // Registering a name again replaces its earlier factory.
    named_[std::move(name)] = std::move(factory);
}

// Valid only while the behaviour is in a world, as is deltaTime().
Time& Behaviour::time() const { return world()->time(); }
float Behaviour::deltaTime() const { return world()->time().deltaTime; }

}  // namespace eng
