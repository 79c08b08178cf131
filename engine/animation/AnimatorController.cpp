/*
 * Turns a controller's JSON into tables of parameters, states and transitions linked by index, and
 * tests single conditions against a value. Parameters and clips are read first, then states, the
 * default state and transitions, because later steps look names up in what earlier ones filled.
 * The names become vector indices, so those vectors must not be reordered once a controller is
 * built. Errors are caught at each nesting level and rethrown with a prefix, so the message leads
 * to the bad entry, as in "transition 1: condition 0: ...".
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonFields.h"

namespace eng {

// The caller fetches the parameter's value; `parameter` is not consulted here. Bools arrive as
// floats, so any nonzero value counts as true. Both comparisons are strict: with threshold 0.5, a
// value of exactly 0.5 satisfies neither Greater nor Less.
bool AnimatorCondition::holds(float v) const {
    switch (mode) {
        case ConditionMode::IsTrue: return v != 0;
        case ConditionMode::IsFalse: return v == 0;
        case ConditionMode::Greater: return v > threshold;
        case ConditionMode::Less: return v < threshold;
    }
    // Reached only when `mode` holds a value outside the enum, which then counts as not holding.
    return false;
}

// Returns the first exact match, or -1. That is also the value of kAnyState, so check the result
// before storing it in a transition.
int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

namespace {

// Throws rather than passing -1 on, since -1 in a transition's `from` would mean any state.
int stateIndex(const AnimatorController& c, const std::string& name, const char* field) {
    int i = c.findState(name);
    if (i < 0) throw FieldError(std::string("field \"") + field + "\": no state \"" + name + "\"");
    return i;
}

AnimatorCondition readCondition(const AnimatorController& c, const nlohmann::json& j) {
    if (!j.is_object()) throw FieldError("expected an object with \"parameter\"");
    std::string name;
    readField(j, "parameter", name);
    AnimatorCondition cond;
    // Needs the controller's parameters to be filled already; the parameter's type then decides
    // which test keys are accepted.
    cond.parameter = c.findParameter(name);
    if (cond.parameter < 0) throw FieldError("field \"parameter\": no parameter \"" + name + "\"");
    const bool isBool = c.parameters[std::size_t(cond.parameter)].type == ParameterType::Bool;
    // When several test keys are present, "is" is looked at first and the others are not read.
    if (j.contains("is")) {
        if (!isBool) throw FieldError("\"" + name + "\" is a float: use \"greater\" or \"less\"");
        bool is = true;
        readField(j, "is", is);
        cond.mode = is ? ConditionMode::IsTrue : ConditionMode::IsFalse;
    } else if (j.contains("greater") || j.contains("less")) {
        if (isBool) throw FieldError("\"" + name + "\" is a bool: use \"is\"");
        // One condition holds one threshold, and "greater" wins if both keys are there. A range
        // such as 0.5 to 2 therefore takes two conditions on the same parameter.
        cond.mode = j.contains("greater") ? ConditionMode::Greater : ConditionMode::Less;
        readField(j, cond.mode == ConditionMode::Greater ? "greater" : "less", cond.threshold);
    } else {
        throw FieldError("expected \"is\", \"greater\" or \"less\"");
    }
    return cond;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw FieldError("expected an object with \"states\"");
    auto c = std::make_shared<AnimatorController>();

    if (auto params = j.find("parameters"); params != j.end()) {
        if (!params->is_object()) throw FieldError("field \"parameters\": expected {\"name\": default, ...}");
        for (auto it = params->begin(); it != params->end(); ++it) {
            // The JSON type of the default fixes the parameter's type: `false` makes a Bool, while
            // 0 makes a Float that an "is" condition will reject. Both kinds are stored as floats.
            AnimatorParameter p{it.key(), ParameterType::Bool, 0};
            if (it->is_boolean()) p.defaultValue = it->get<bool>() ? 1.f : 0.f;
            else if (it->is_number()) p = {it.key(), ParameterType::Float, jsonNumber<float>(*it)};
            else throw FieldError("parameter \"" + it.key() + "\": expected true, false or a number");
            c->parameters.push_back(std::move(p));
        }
    }

    // Needed only while parsing. States naming the same clip share one object through the pointer,
    // and a clip no state uses is released when this map goes.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    if (auto table = j.find("clips"); table != j.end()) {
        if (!table->is_object()) throw FieldError("field \"clips\": expected {\"name\": clip, ...}");
        for (auto it = table->begin(); it != table->end(); ++it) {
            try {
                clips[it.key()] = AnimationClip::fromJson(it.value(), it.key());
            } catch (const std::exception& e) {
                throw FieldError("clip \"" + it.key() + "\": " + e.what());
            }
        }
    }

    // Requiring at least one state is what makes index 0 a valid default below.
    auto states = j.find("states");
    if (states == j.end() || !states->is_array() || states->empty())
        throw FieldError("field \"states\": expected a list of at least one state");
    for (std::size_t i = 0; i < states->size(); ++i) {
        const auto& s = (*states)[i];
        // Starts as the position and gains the name once that is known, so even a state without a
        // name can be located: "state 2", then "state 2 "Run"".
        std::string where = "state " + std::to_string(i);
        try {
            if (!s.is_object()) throw FieldError("expected an object with \"name\"");
            AnimatorState state;
            readField(s, "name", state.name);
            if (state.name.empty()) throw FieldError("field \"name\" is missing");
            where += " \"" + state.name + "\"";
            // Compares with the states stored so far. Names must be unique because findState would
            // never reach a second state of the same name.
            if (c->findState(state.name) >= 0) throw FieldError("the name is used twice");
            // A string refers to the "clips" table, and another value is parsed as an inline clip
            // named after the state. Without the key the clip stays null.
            if (auto clip = s.find("clip"); clip != s.end()) {
                if (clip->is_string()) {
                    auto found = clips.find(clip->get<std::string>());
                    if (found == clips.end()) throw FieldError("field \"clip\": no clip \"" + clip->get<std::string>() + "\"");
                    state.clip = found->second;
                } else {
                    state.clip = AnimationClip::fromJson(*clip, state.name);
                }
            }
            readField(s, "speed", state.speed);
            std::string speedParam;
            readField(s, "speedParameter", speedParam);
            if (!speedParam.empty()) {
                state.speedParameter = c->findParameter(speedParam);
                // The lookup has to come first in this test: -1 must be caught before it is used
                // as an index.
                if (state.speedParameter < 0 ||
                    c->parameters[std::size_t(state.speedParameter)].type != ParameterType::Float)
                    throw FieldError("field \"speedParameter\": no float parameter \"" + speedParam + "\"");
            }
            c->states.push_back(std::move(state));
        } catch (const std::exception& e) {
            // Catching std::exception also turns errors from the JSON library into a FieldError
            // with the same prefix.
            throw FieldError(where + ": " + e.what());
        }
    }

    // Resolved after the whole list is read, so the default may be any state in it; without a name
    // the first state is used.
    std::string defaultName;
    readField(j, "defaultState", defaultName);
    c->defaultState = defaultName.empty() ? 0 : stateIndex(*c, defaultName, "defaultState");

    if (auto list = j.find("transitions"); list != j.end()) {
        if (!list->is_array()) throw FieldError("field \"transitions\": expected a list");
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& t = (*list)[i];
            try {
                if (!t.is_object()) throw FieldError("expected an object with \"to\"");
                AnimatorTransition tr;
                std::string from, to;
                readField(t, "from", from);
                readField(t, "to", to);
                // "Any" is tested before the lookup, so a state with that name cannot be chosen as
                // a source here.
                tr.from = from.empty() || from == "Any" ? AnimatorTransition::kAnyState : stateIndex(*c, from, "from");
                // An empty target always fails, because states with empty names were rejected
                // above.
                tr.to = stateIndex(*c, to, "to");
                if (auto conds = t.find("conditions"); conds != t.end()) {
                    if (!conds->is_array()) throw FieldError("field \"conditions\": expected a list");
                    for (std::size_t k = 0; k < conds->size(); ++k) {
                        try {
                            tr.conditions.push_back(readCondition(*c, (*conds)[k]));
                        } catch (const std::exception& e) {
                            throw FieldError("condition " + std::to_string(k) + ": " + e.what());
                        }
                    }
                }
                // The optional keeps "no exit time" apart from an exit time of 0, so it is set
                // only when the key exists.
                if (t.contains("exitTime")) {
                    float exit = 0;
                    readField(t, "exitTime", exit);
                    tr.exitTime = exit;
                }
                readField(t, "canTransitionToSelf", tr.canTransitionToSelf);
                readField(t, "duration", tr.duration);
                if (tr.duration < 0) throw FieldError("field \"duration\": must not be negative");
                // An empty condition list has nothing that can fail, so without an exit time
                // nothing would hold the transition back.
                if (tr.conditions.empty() && !tr.exitTime)
                    throw FieldError("needs \"conditions\" or an \"exitTime\"");
                // File order is kept because it ranks transitions: among those of the same kind,
                // the first that holds is taken.
                c->transitions.push_back(std::move(tr));
            } catch (const std::exception& e) {
                throw FieldError("transition " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    return c;
}

}  // namespace eng
