#pragma once
// The tween service: animates a float, a 3-vector, an object's world position or its local
// scale over a time with an easing curve, and calls back per update and on completion.
//
// Timing, to the frame (the same rule as timed changes in frame routines): t starts at 0 and
// every advance, the first included, t = min(t + dt, T); the value is from + (to - from) *
// ease(t / T). A tween started before the world's tween phase of a frame first advances in
// that same frame; one started during that phase (from a callback) or later first advances
// in the next frame. In the advance in which t reaches T (with Time::kEpsilon of slack) the
// exact end value is delivered, then the completion callback runs, and the tween is gone.
// A tween whose time is 0 completes in its first advance.
//
// Each tween has a target scene object. A tween whose target was destroyed or is queued for
// destruction is dropped without callbacks; one on an inactive object keeps advancing.
// Several tweens may run on one object side by side. Callbacks may start, stop and remove
// tweens, their own included.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Easing.h"

namespace eng {

class SceneObject;
class World;

// Names one started tween; an empty id (the default) names none.
struct TweenId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TweenId&) const = default;
};

class Tweens {
public:
    using FloatUpdate = std::function<void(float)>;
    using VectorUpdate = std::function<void(const Vec3&)>;
    using Complete = std::function<void()>;

    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Value tweens: each intermediate value goes to onUpdate.
    TweenId value(SceneObject& target, float from, float to, float time, Easing easing, FloatUpdate onUpdate,
                  Complete onComplete = {});
    TweenId value(SceneObject& target, const Vec3& from, const Vec3& to, float time, Easing easing,
                  VectorUpdate onUpdate, Complete onComplete = {});
    // Moves the target to a world position / scales it to a local scale, from its value at
    // the time of the call.
    TweenId moveTo(SceneObject& target, const Vec3& worldPosition, float time, Easing easing,
                   Complete onComplete = {});
    TweenId scaleTo(SceneObject& target, const Vec3& localScale, float time, Easing easing,
                    Complete onComplete = {});

    // Stops one tween without its completion callback; false if it was not running.
    bool stop(TweenId id);
    // Stops every tween of `target`, without completion callbacks.
    void removeTweens(SceneObject& target);
    // A tween of `target` is running (its object alive and not queued for destruction).
    bool isTweening(const SceneObject& target) const;
    bool isRunning(TweenId id) const;
    // Running tweens, as isRunning counts them.
    std::size_t count() const;

    // Called by the world once per frame, after frame routines and before onLateUpdate.
    void advance(float dt);

private:
    enum class Kind : std::uint8_t { Float, Vector, Move, Scale };
    struct Tween {
        std::uint64_t id = 0;
        Ref<SceneObject> target;
        Kind kind = Kind::Float;
        Easing easing = Easing::Linear;
        bool alive = true;
        float duration = 0;
        double elapsed = 0;
        Vec3 from{0};
        Vec3 to{0};
        FloatUpdate onFloat;
        VectorUpdate onVector;
        Complete onComplete;
    };

    TweenId start(Tween tween, SceneObject& target, float time);
    void step(std::size_t index, float dt);
    void deliver(std::size_t index, const Vec3& value);
    Tween* find(std::uint64_t id);
    const Tween* find(std::uint64_t id) const;
    void settle();  // after an advance: drop dead entries, take in the ones started meanwhile

    World& world_;
    std::vector<Tween> tweens_;    // in start order (ids ascending)
    std::vector<Tween> incoming_;  // started during an advance; they join after it
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace eng
