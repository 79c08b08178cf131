/*
 * Evaluates keyframe tracks and builds clips from JSON. A caller maps the time spent in a state to
 * clip time with clipTime, samples each track there and writes the result to the target's local
 * transform. sample() depends on keys being in time order and does not check it; fromJson enforces
 * that while loading.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/JsonEnum.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"

namespace eng {

Vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave a time strictly between the first and last key, so there is a
    // key on both sides. Keys may share a time: with keys at 0, 1, 1 and 2, time 1 picks the
    // second key at 1 as prev, which makes an instant jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.f;
    return prev->value + (next->value - prev->value) * f;
}

void AnimationTrack::applyValue(SceneObject& target, const Vec3& v) const {
    switch (property) {
        case TrackProperty::Position: target.setLocalPosition(v); break;
        case TrackProperty::Euler: target.setLocalEuler(v); break;
        case TrackProperty::Scale: target.setLocalScale(v); break;
    }
}

float AnimationClip::clipTime(float stateTime) const {
    // Also keeps a zero length away from fmod.
    if (length <= 0) return 0;
    if (!loop) return std::clamp(stateTime, 0.f, length);
    float t = std::fmod(stateTime, length);
    // fmod keeps the sign of its first argument, so time running backwards needs shifting: length
    // 2 and state time -0.5 give -0.5, then 1.5.
    return t < 0 ? t + length : t;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object()) throw FieldError("expected an object with \"tracks\"");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    readField(j, "loop", clip->loop);
    float lastKey = 0;
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) throw FieldError("field \"tracks\": expected a list");
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            const auto& t = (*tracks)[i];
            try {
                if (!t.is_object()) throw FieldError("expected an object");
                AnimationTrack track;
                readField(t, "path", track.path);
                readEnumField<TrackProperty>(t, "property", track.property,
                                             {{"position", TrackProperty::Position},
                                              {"euler", TrackProperty::Euler},
                                              {"scale", TrackProperty::Scale}});
                auto keys = t.find("keys");
                // Every loaded track has at least one key, which the back() calls below rely on.
                if (keys == t.end() || !keys->is_array() || keys->empty())
                    throw FieldError("field \"keys\": expected a list of [time, x, y, z]");
                for (std::size_t k = 0; k < keys->size(); ++k) {
                    Vec4 key;
                    try {
                        key = jsonVec4((*keys)[k]);
                    } catch (const FieldError& e) {
                        throw FieldError("field \"keys\": key " + std::to_string(k) + ": " + e.what() +
                                         " (time, x, y, z)");
                    }
                    // Only an earlier time is refused; equal times pass and give a jump in
                    // sample().
                    if (!track.keys.empty() && key.x < track.keys.back().time)
                        throw FieldError("field \"keys\": key " + std::to_string(k) + " is earlier than the one before");
                    // The four numbers are unpacked as x for time and y, z, w for the value: [0.5,
                    // 1, 2, 3] is (1, 2, 3) at 0.5 s.
                    track.keys.push_back({key.x, Vec3(key.y, key.z, key.w)});
                }
                lastKey = std::max(lastKey, track.keys.back().time);
                clip->tracks.push_back(std::move(track));
            } catch (const std::exception& e) {
                // Each level puts its position in front of the message, so an error reads like
                // "track 1: field "keys": key 2 is earlier than the one before".
                throw FieldError("track " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    // The latest key over all tracks is the default, set first so that a "length" field can
    // replace it. With last keys at 0.4 and 0.6 the clip lasts 0.6 s. A shorter given length
    // leaves the later keys unplayed.
    clip->length = lastKey;
    readField(j, "length", clip->length);
    if (clip->length < 0) throw FieldError("field \"length\": must not be negative");
    return clip;
}

}  // namespace eng
