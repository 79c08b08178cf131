#pragma once
// Runs an animator controller on its object: transitions on its parameters, and every frame
// the current state's clip is sampled onto the named children. It runs in the after-update
// phase (onLateUpdate), so parameters set and states played during the updates, frame
// routines and tweens of a frame show in that same frame.
//
// Each frame: the first transition that holds is taken (any-state transitions first, then
// those of the current state; at most one per frame; entering a state starts it at time 0),
// then the state's time advances by the frame time x speed x state speed (x its speed
// parameter), then the clip is applied. A transition with a "duration" cross-fades: over that
// many seconds (x speed) each animated value moves linearly from the value it had when the
// transition was taken to the new clip's value. Playing a state by name switches at once.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Animator : public BehaviourOf<Animator> {
public:
    Animator() = default;
    // Parameter values, state and time are copied; bindings to children are not (a copy binds
    // to its own children).
    Animator(const Animator& other);

    std::string_view typeName() const override { return "Animator"; }
    // Fields: "controller" (the controller's JSON, or the resource path of a controller file),
    // "speed".
    void readJson(const nlohmann::json& fields) override;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Parameters take their defaults; the default state starts at time 0.
    void setController(std::shared_ptr<const AnimatorController> controller);

    // --- parameters (an unknown name or the wrong type is one warning per name, no crash) ---
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // --- states ---
    // Switches to the state at once, at `normalizedTime` of its clip. Unknown: a warning.
    void play(std::string_view state, float normalizedTime = 0);
    // Empty without a controller.
    const std::string& currentState() const;
    bool isPlaying(std::string_view state) const;
    bool hasState(std::string_view state) const;
    // Time in the current state over its clip length (1 = one play of the clip; grows past 1
    // when looping); 0 for a state without a clip.
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }

    // Playback speed of the whole animator.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // One step of `dt` seconds (what onLateUpdate runs with the frame time).
    void advance(float dt);
    // Applies the current state's clip at the current time, without advancing.
    void sample();

    void onLateUpdate() override;

private:
    int parameterIndex(std::string_view name, ParameterType type) const;
    void warnOnce(const std::string& key, const std::string& text) const;
    struct Binding;
    void enter(int state, float normalizedTime, float fade = 0);
    bool transitionHolds(const AnimatorTransition& t) const;
    Binding* bound(const std::string& path);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int current_ = -1;
    float stateTime_ = 0;
    float speed_ = 1;

    struct Binding {
        std::string path;
        Ref<SceneObject> target;
        // Per property (position, euler, scale): the value last applied, and the value the
        // running cross-fade started from.
        std::array<std::optional<Vec3>, 3> last, from;
    };
    std::vector<Binding> bindings_;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;  // 0: no cross-fade running
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
