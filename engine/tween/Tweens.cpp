/*
 * Runs timed changes of values, positions and scales on scene objects. The public starters fill in
 * a Tween and pass it to start; advance then moves each one on through step, which computes the
 * eased value, hands it to deliver and calls onComplete at the end. Callbacks may start or stop
 * tweens, so during an advance new ones collect in incoming_ and stopped ones are only marked
 * dead; settle merges and erases afterwards. A tween whose target is gone or queued for
 * destruction ends without completing.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
// Accepts null because a callback may have removed the target by the time a message is written.
std::string describe(const SceneObject* target) {
    return target ? "tween on \"" + target->name() + "\"" : std::string("tween");
}

// Must be called from inside a catch block: the bare throw raises the current exception again to
// read its text, and with none active it would terminate the program.
std::string currentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

Tweens::Tweens(World& world) : world_(world) {}
Tweens::~Tweens() = default;

TweenId Tweens::value(SceneObject& target, float from, float to, float time, Easing easing, FloatUpdate onUpdate,
                      Complete onComplete) {
    Tween t;
    t.kind = Kind::Float;
    t.easing = easing;
    // A float travels in the x component, so both kinds share the same interpolation; deliver
    // takes v.x back out.
    t.from = Vec3(from, 0, 0);
    t.to = Vec3(to, 0, 0);
    t.onFloat = std::move(onUpdate);
    t.onComplete = std::move(onComplete);
    return start(std::move(t), target, time);
}

TweenId Tweens::value(SceneObject& target, const Vec3& from, const Vec3& to, float time, Easing easing,
                      VectorUpdate onUpdate, Complete onComplete) {
    Tween t;
    t.kind = Kind::Vector;
    t.easing = easing;
    t.from = from;
    t.to = to;
    t.onVector = std::move(onUpdate);
    t.onComplete = std::move(onComplete);
    return start(std::move(t), target, time);
}

TweenId Tweens::moveTo(SceneObject& target, const Vec3& worldPosition, float time, Easing easing,
                       Complete onComplete) {
    Tween t;
    t.kind = Kind::Move;
    t.easing = easing;
    // The starting point is read once, when the tween is created, so later moves of the object by
    // others are overwritten by the next advance.
    t.from = target.position();
    t.to = worldPosition;
    t.onComplete = std::move(onComplete);
    return start(std::move(t), target, time);
}

TweenId Tweens::scaleTo(SceneObject& target, const Vec3& localScale, float time, Easing easing,
                        Complete onComplete) {
    Tween t;
    t.kind = Kind::Scale;
    t.easing = easing;
    t.from = target.localScale();
    t.to = localScale;
    t.onComplete = std::move(onComplete);
    return start(std::move(t), target, time);
}

// Returns an empty id when the object belongs to another world; an object in no world is accepted.
TweenId Tweens::start(Tween tween, SceneObject& target, float time) {
    if (target.world() && target.world() != &world_) {
        log::error(describe(&target) + ": the object belongs to another world; the tween is not started");
        return {};
    }
    // The negated test catches NaN along with negative times, and isfinite catches infinity. A
    // zero-length tween still gets its value and completion from an advance, not inside this call.
    if (!(time >= 0.f) || !std::isfinite(time)) {
        log::warning(describe(&target) + ": time " + std::to_string(time) +
                     " is not a length of time; the tween completes at once");
        time = 0.f;
    }
    // Ids only grow and tweens are appended, which keeps both lists sorted for the binary search
    // in find.
    const std::uint64_t id = nextId_++;
    tween.id = id;
    tween.target = Ref<SceneObject>(&target);
    tween.duration = time;
    // Started during an advance: it waits for the next one, and tweens_ stays untouched
    // while callbacks run.
    (advancing_ ? incoming_ : tweens_).push_back(std::move(tween));
    return TweenId{id};
}

void Tweens::advance(float dt) {
    if (advancing_) {
        log::error("Tweens::advance called from a tween callback; ignored");
        return;
    }
    // Negative and NaN steps count as zero, which still lets zero-length tweens complete.
    if (!(dt > 0.f)) dt = 0.f;
    advancing_ = true;
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i)
        if (tweens_[i].alive) step(i, dt);
    advancing_ = false;
    // Runs after the loop, when no callback is using an element of tweens_.
    settle();
}

void Tweens::step(std::size_t index, float dt) {
    // tweens_ is not resized during an advance, so this reference survives the callbacks.
    Tween& tw = tweens_[index];
    SceneObject* target = tw.target.get();
    if (!target || target->isDestroyQueued()) {
        tw.alive = false;
        return;
    }
    tw.elapsed = std::min(tw.elapsed + double(dt), double(tw.duration));
    // The epsilon ends a tween that rounding left just short of its duration. A finished one takes
    // the exact end value, which also avoids dividing by a zero duration. From 0 to 10 over 0.5 s,
    // linear, steps of 0.25 s give 5 and then 10.
    const bool done = tw.elapsed + Time::kEpsilon >= double(tw.duration);
    const Vec3 v = done ? tw.to : tw.from + (tw.to - tw.from) * ease(tw.easing, float(tw.elapsed / tw.duration));
    deliver(index, v);
    if (!tw.alive || !done) return;  // still running, or its update callback stopped it
    // Marked dead before the callback, so inside onComplete the tween no longer counts as running
    // and stop on its id returns false.
    tw.alive = false;
    if (tw.onComplete) {
        try {
            tw.onComplete();
        } catch (...) {
            log::error(describe(tw.target.get()) + ": completion callback ended by an exception: " + currentException());
        }
    }
}

// Relies on step having checked that the target exists. An exception marks the tween dead, so its
// onComplete is not called.
void Tweens::deliver(std::size_t index, const Vec3& v) {
    Tween& tw = tweens_[index];
    SceneObject& target = *tw.target;
    try {
        switch (tw.kind) {
            case Kind::Float:
                if (tw.onFloat) tw.onFloat(v.x);
                break;
            case Kind::Vector:
                if (tw.onVector) tw.onVector(v);
                break;
            case Kind::Move:
                target.setPosition(v);
                break;
            case Kind::Scale:
                target.setLocalScale(v);
                break;
        }
    } catch (...) {
        tw.alive = false;
        log::error(describe(tw.target.get()) + ": update callback ended by an exception: " + currentException() +
                   "; the tween is stopped");
    }
}

// Tweens in incoming_ were started after those in tweens_, so appending them keeps the ids
// ascending. Ones stopped before their first advance are dropped here.
void Tweens::settle() {
    std::erase_if(tweens_, [](const Tween& t) { return !t.alive; });
    for (Tween& t : incoming_)
        if (t.alive) tweens_.push_back(std::move(t));
    incoming_.clear();
}

Tweens::Tween* Tweens::find(std::uint64_t id) {
    return const_cast<Tween*>(std::as_const(*this).find(id));
}

const Tweens::Tween* Tweens::find(std::uint64_t id) const {
    // Both lists are in start order, so ids ascend.
    for (const auto* list : {&tweens_, &incoming_}) {
        auto it = std::lower_bound(list->begin(), list->end(), id,
                                   [](const Tween& t, std::uint64_t key) { return t.id < key; });
        // A tween that is marked dead but not yet erased is reported as not found.
        if (it != list->end() && it->id == id) return it->alive ? &*it : nullptr;
    }
    return nullptr;
}

// Ends the tween where it stands, without calling onComplete; false means it was not found or had
// already ended.
bool Tweens::stop(TweenId id) {
    if (!id) return false;
    Tween* tw = find(id.value);
    if (!tw) return false;
    if (advancing_) {
        // Erased once the advance is over: a callback of this very tween may be running.
        tw->alive = false;
    } else {
        // Outside an advance incoming_ is empty, because settle clears it, so the pointer is into
        // tweens_ and the subtraction gives its index.
        tweens_.erase(tweens_.begin() + (tw - tweens_.data()));
    }
    return true;
}

// Drops the target's tweens without calling onComplete. During an advance those in tweens_ are
// only marked, since one of their callbacks may be the caller.
void Tweens::removeTweens(SceneObject& target) {
    auto ofTarget = [&](const Tween& t) { return t.target.get() == &target; };
    if (advancing_) {
        for (Tween& t : tweens_)
            if (ofTarget(t)) t.alive = false;
        std::erase_if(incoming_, ofTarget);  // none of their callbacks is running
    } else {
        std::erase_if(tweens_, ofTarget);
    }
}

bool Tweens::isTweening(const SceneObject& target) const {
    if (target.isDestroyQueued()) return false;
    for (const auto* list : {&tweens_, &incoming_})
        for (const Tween& t : *list)
            if (t.alive && t.target.get() == &target) return true;
    return false;
}

// Checks the target too, because a tween whose object has gone stays in the list until the next
// advance.
bool Tweens::isRunning(TweenId id) const {
    const Tween* tw = id ? find(id.value) : nullptr;
    if (!tw) return false;
    const SceneObject* target = tw->target.get();
    return target && !target->isDestroyQueued();
}

// Applies the same test as isRunning, so dead entries awaiting removal are not counted.
std::size_t Tweens::count() const {
    auto alive = [](const Tween& t) {
        const SceneObject* target = t.target.get();
        return t.alive && target && !target->isDestroyQueued();
    };
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                       std::count_if(incoming_.begin(), incoming_.end(), alive));
}

}  // namespace eng
