/*
 * Simulates playback without sound: a map holds the state of each open channel, and advanceTo
 * moves the playing ones by the time since the previous call. Control calls go through find, which
 * logs a warning for a channel that is not open, while the queries quietly give false, 0 or null.
 * Play, stop, pause, resume and setPitch also add a line to calls_; volume changes do not. A play
 * is moved by the whole next step, so the clock should be brought up to date before it.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
std::string volumeText(float v) {
    char buffer[32];
    // %g drops trailing zeros, so 0.5 reads "0.5" and 1 reads "1".
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}
}  // namespace

int HeadlessAudioDevice::openChannel() {
    // Ids are never reused, so a stale id cannot reach someone else's channel.
    int id = nextId_++;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudioDevice::closeChannel(int channel) { voices_.erase(channel); }

HeadlessAudioDevice::Voice* HeadlessAudioDevice::find(int channel, const char* call) {
    auto it = voices_.find(channel);
    if (it != voices_.end()) return &it->second;
    log::warning(std::string("audio: ") + call + " on channel " + std::to_string(channel) + ", which is not open");
    return nullptr;
}

void HeadlessAudioDevice::play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Voice* v = find(channel, "play");
    if (!v) return;
    // Recorded before clamping, so the line shows the volume asked for: 1.5 is logged as 1.5 but
    // stored as 1.
    calls_.push_back("play " + std::to_string(channel) + " " + (clip ? clip->name : "(none)") + " volume " +
                     volumeText(volume) + (loop ? " loop" : ""));
    v->clip = std::move(clip);
    v->volume = std::clamp(volume, 0.f, 1.f);
    v->loop = loop;
    v->pitch = 1;
    v->position = 0;
    v->paused = false;
    // A null or zero-length clip never counts as playing, which lets advanceTo use the clip and
    // divide by its length unchecked.
    v->playing = v->clip && v->clip->duration() > 0;
}

void HeadlessAudioDevice::stop(int channel) {
    Voice* v = find(channel, "stop");
    if (!v) return;
    calls_.push_back("stop " + std::to_string(channel));
    v->playing = false;
    v->paused = false;
    v->position = 0;
}

void HeadlessAudioDevice::pause(int channel) {
    Voice* v = find(channel, "pause");
    if (!v) return;
    calls_.push_back("pause " + std::to_string(channel));
    // playing stays true under a pause; paused is the flag that holds the position still, so
    // resume only has to clear it.
    if (v->playing) v->paused = true;
}

void HeadlessAudioDevice::resume(int channel) {
    Voice* v = find(channel, "resume");
    if (!v) return;
    calls_.push_back("resume " + std::to_string(channel));
    v->paused = false;
}

bool HeadlessAudioDevice::isPlaying(int channel) const {
    auto it = voices_.find(channel);
    return it != voices_.end() && it->second.playing && !it->second.paused;
}

void HeadlessAudioDevice::setVolume(int channel, float volume) {
    if (Voice* v = find(channel, "setVolume")) v->volume = std::clamp(volume, 0.f, 1.f);
}

void HeadlessAudioDevice::setPitch(int channel, float pitch) {
    Voice* v = find(channel, "setPitch");
    if (!v) return;
    calls_.push_back("pitch " + std::to_string(channel) + " " + volumeText(pitch));
    v->pitch = std::clamp(pitch, 0.25f, 4.f);
}

double HeadlessAudioDevice::position(int channel) const {
    auto it = voices_.find(channel);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void HeadlessAudioDevice::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.f, 1.f); }

void HeadlessAudioDevice::advanceTo(double seconds) {
    // The first call only sets the clock, so a late start does not count as elapsed time.
    double step = clockSet_ ? seconds - clock_ : 0.0;
    clock_ = seconds;
    clockSet_ = true;
    if (step <= 0) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused) continue;
        double length = v.clip->duration();
        v.position += step * v.pitch;
        if (v.loop) {
            // A 2 s loop at 1.9 s that moves on 0.5 s wraps to 0.4 s.
            v.position = std::fmod(v.position, length);
        } else if (v.position + Time::kEpsilon >= length) {
            // After a natural end the position reads the full length, whereas stop sets it back to
            // 0.
            v.position = length;
            v.playing = false;
        }
    }
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::voice(int channel) const {
    auto it = voices_.find(channel);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace eng
