#pragma once
// Keyframed animation of scene objects below an animator: each track moves one property
// (local position, local Euler angles or local scale) of the object at a child path, by
// linear interpolation between keys.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

enum class TrackProperty { Position, Euler, Scale };

struct Keyframe {
    float time = 0;
    Vec3 value{0, 0, 0};
};

struct AnimationTrack {
    // Child path from the animator's object ("Body/LegL"); empty for the object itself.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // in time order

    // The value at `time`: linear between the keys around it, held before the first and
    // after the last. Euler angles interpolate as numbers, so 0 -> 360 is a full turn.
    Vec3 sample(float time) const;
    void apply(SceneObject& target, float time) const { applyValue(target, sample(time)); }
    // Sets the track's property of `target` to `value`.
    void applyValue(SceneObject& target, const Vec3& value) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    float length = 0;  // seconds
    bool loop = true;

    // Clip time for the time spent in a state: wrapped when looping, held at the end when not.
    float clipTime(float stateTime) const;

    // {"length": 0.6 (optional: the last key's time), "loop": true,
    //  "tracks": [{"path": "LegL", "property": "euler", "keys": [[t, x, y, z], ...]}, ...]}
    // Throws FieldError naming the track and field on bad data (keys out of time order
    // included).
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string name);
};

}  // namespace eng
