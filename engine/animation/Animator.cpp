/*
 * Plays a controller's state machine on the objects below its owner. Each late update calls
 * advance(), which takes at most one transition, moves the state time on and has sample() write
 * the clip's pose, blended with the previous pose during a fade. Parameters set by game code sit
 * in values_, in the controller's parameter order, and drive the transitions and state speeds.
 * States and parameters are held as indices into the controller, so setController resets them all
 * together.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
const std::string kNoState;
}

// Bindings are left out because they point at the source's children; the copy looks up its own
// when it first samples. A running fade and the record of warnings given aren't carried over
// either.
Animator::Animator(const Animator& other)
    : BehaviourOf<Animator>(other),
      controller_(other.controller_),
      values_(other.values_),
      current_(other.current_),
      stateTime_(other.stateTime_),
      speed_(other.speed_) {}

void Animator::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "speed", speed_);
    auto it = j.find("controller");
    // Without the field, the present controller and its state are kept.
    if (it == j.end()) return;
    if (it->is_string()) {
        const std::string path = it->get<std::string>();
        World* world = World::current();
        auto c = world ? world->resources().load<AnimatorController>(path) : nullptr;
        // A missing file is only logged, and the null controller set below leaves the animator
        // idle. Bad inline data throws instead.
        if (!c) log::warning("Animator: controller \"" + path + "\" is missing; nothing is animated");
        setController(std::move(c));
        return;
    }
    try {
        setController(AnimatorController::fromJson(*it));
    } catch (const std::exception& e) {
        throw FieldError(std::string("field \"controller\": ") + e.what());
    }
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    bindings_.clear();
    current_ = -1;
    stateTime_ = 0;
    if (!controller_) return;
    // Bools and floats share this one float list, a bool being 0 or 1, so an index from
    // findParameter fits both.
    for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    if (!controller_->states.empty()) current_ = controller_->defaultState;
}

void Animator::warnOnce(const std::string& key, const std::string& text) const {
    // The key's prefix separates the kinds of problem, so a missing state and a missing parameter
    // of the same name each get their warning. Without this check a bad name used every frame
    // would flood the log.
    if (!warned_.insert(key).second) return;
    log::warning("Animator on \"" + (owner() ? object().name() : std::string("?")) + "\": " + text);
}

// Returns -1 for an unknown name or a wrong type; the setters then do nothing and the getters give
// false or 0.
int Animator::parameterIndex(std::string_view name, ParameterType type) const {
    int i = controller_ ? controller_->findParameter(name) : -1;
    if (i < 0) {
        warnOnce("p:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    if (controller_->parameters[std::size_t(i)].type != type) {
        warnOnce("t:" + std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                                (type == ParameterType::Bool ? "float, not a bool" : "bool, not a float"));
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameterIndex(name, ParameterType::Bool); i >= 0) values_[std::size_t(i)] = value ? 1.f : 0.f;
}

bool Animator::getBool(std::string_view name) const {
    int i = parameterIndex(name, ParameterType::Bool);
    return i >= 0 && values_[std::size_t(i)] != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (int i = parameterIndex(name, ParameterType::Float); i >= 0) values_[std::size_t(i)] = value;
}

float Animator::getFloat(std::string_view name) const {
    int i = parameterIndex(name, ParameterType::Float);
    return i >= 0 ? values_[std::size_t(i)] : 0.f;
}

bool Animator::hasParameter(std::string_view name) const { return controller_ && controller_->findParameter(name) >= 0; }

bool Animator::hasState(std::string_view state) const { return controller_ && controller_->findState(state) >= 0; }

void Animator::play(std::string_view state, float normalizedTime) {
    int i = controller_ ? controller_->findState(state) : -1;
    if (i < 0) {
        warnOnce("s:" + std::string(state), "no state \"" + std::string(state) + "\" to play");
        return;
    }
    enter(i, normalizedTime);
}

void Animator::enter(int state, float normalizedTime, float fade) {
    fadeTime_ = 0;
    fadeDuration_ = fade;
    if (fade > 0)
        for (auto& b : bindings_) b.from = b.last;
    current_ = state;
    const auto& clip = controller_->states[std::size_t(state)].clip;
    // The start is a fraction of the clip: 0.5 in a 0.6 s clip begins at 0.3 s. A state without a
    // clip starts at 0.
    stateTime_ = clip ? normalizedTime * clip->length : 0.f;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? controller_->states[std::size_t(current_)].name : kNoState;
}

bool Animator::isPlaying(std::string_view state) const { return current_ >= 0 && currentState() == state; }

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const auto& clip = controller_->states[std::size_t(current_)].clip;
    // Not wrapped for looping clips: 1.5 s in a 0.6 s clip gives 2.5, so an exit time of 1 waits
    // for one whole pass. Without a clip, or with one of zero length, it stays 0.
    return clip && clip->length > 0 ? stateTime_ / clip->length : 0.f;
}

// The exit time and all conditions must hold together; a transition with neither is taken at once.
bool Animator::transitionHolds(const AnimatorTransition& t) const {
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const auto& c : t.conditions)
        if (!c.holds(values_[std::size_t(c.parameter)])) return false;
    return true;
}

void Animator::advance(float dt) {
    if (current_ < 0) return;
    const AnimatorTransition* taken = nullptr;
    for (const auto& t : controller_->transitions)
        if (t.from == AnimatorTransition::kAnyState && (t.to != current_ || t.canTransitionToSelf) && transitionHolds(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const auto& t : controller_->transitions)
            if (t.from == current_ && transitionHolds(t)) {
                taken = &t;
                break;
            }
    // Entering comes before the time step, so the new state already moves on by dt in this frame.
    if (taken) enter(taken->to, 0, taken->duration);

    const auto& state = controller_->states[std::size_t(current_)];
    float rate = speed_ * state.speed;
    if (state.speedParameter >= 0) rate *= values_[std::size_t(state.speedParameter)];
    stateTime_ += dt * rate;
    // A fade follows the animator's speed but not the state's, so a slow state doesn't stretch it.
    if (fadeDuration_ > 0) fadeTime_ += dt * speed_;
    sample();
}

Animator::Binding* Animator::bound(const std::string& path) {
    for (auto& b : bindings_)
        if (b.path == path) {
            // An unset target is looked up again on each call, so a child added later starts to
            // move without further setup.
            if (!b.target) b.target = path.empty() ? &object() : object().find(path);
            return &b;
        }
    bindings_.push_back({path, path.empty() ? &object() : object().find(path), {}, {}});
    if (!bindings_.back().target) warnOnce("c:" + path, "no child \"" + path + "\" to animate");
    return &bindings_.back();
}

void Animator::sample() {
    if (current_ < 0 || !owner()) return;
    const auto& clip = controller_->states[std::size_t(current_)].clip;
    if (!clip) return;
    const float t = clip->clipTime(stateTime_);
    const float fade = fadeDuration_ > 0 ? std::min(fadeTime_ / fadeDuration_, 1.f) : 1.f;
    for (const auto& track : clip->tracks) {
        Binding* b = bound(track.path);
        SceneObject* target = b->target.get();
        if (!target) continue;
        const auto p = std::size_t(track.property);
        Vec3 v = track.sample(t);
        // At a quarter of the fade, from 0 to a clip value of 10 gives 2.5. A property not yet
        // written through this binding has no start value and takes the clip's value directly.
        if (fade < 1 && b->from[p]) v = *b->from[p] + (v - *b->from[p]) * fade;
        // The blended value is what gets stored, since enter() uses it as the start of the next
        // fade.
        b->last[p] = v;
        track.applyValue(*target, v);
    }
    // Ends the fade, so later frames apply the clip alone.
    if (fade >= 1) fadeDuration_ = 0;
}

void Animator::onLateUpdate() { advance(deltaTime()); }

}  // namespace eng
