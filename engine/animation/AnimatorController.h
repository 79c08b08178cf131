#pragma once
// The state machine an Animator runs: parameters (bools and floats with defaults), states
// that play clips, and transitions between them on parameter conditions. Shared, read-only
// data; each Animator keeps its own parameter values and current state.
//
// JSON (inside a template's "Animator" component, or a file of its own):
//   {"parameters": {"isRun": false, "runSpeed": 1.0},
//    "defaultState": "Idle",
//    "clips": {"Run": {...clip...}},                      optional, shared by name
//    "states": [{"name": "Run", "clip": "Run" | {...clip...}, "speed": 1,
//                "speedParameter": "runSpeed"}, ...],
//    "transitions": [{"from": "Idle" | "Any", "to": "Run",
//                     "conditions": [{"parameter": "isRun", "is": true},
//                                    {"parameter": "runSpeed", "greater": 0.5},
//                                    {"parameter": "runSpeed", "less": 2}],
//                     "exitTime": 1.0, "canTransitionToSelf": false, "duration": 0.1}, ...]}
// Every condition of a transition must hold; "exitTime" (normalised time of the current
// state) adds one more. A transition without "from" is from any state. "duration" (seconds,
// default 0) cross-fades from the pose the transition left to the new state's clip.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"

namespace eng {

enum class ParameterType { Bool, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools: 0 or 1
};

enum class ConditionMode { IsTrue, IsFalse, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;  // index into the parameters
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;
    bool holds(float value) const;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;  // only for transitions from any state
    float duration = 0;                // cross-fade seconds; 0 switches the pose at once
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state animates nothing
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed, or -1
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones and per-state ones, in file order
    int defaultState = 0;

    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    // Throws FieldError naming the state, transition or field on bad data.
    static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j);
};

}  // namespace eng
