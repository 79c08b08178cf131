/*
 * Plays one clip at a time for a scene object through a numbered channel of the platform's audio
 * device. The settings live here and are sent on when playback starts or, for volume and pitch,
 * when they change. The device channel is opened by the first successful play and closed on
 * destruction. Since the platform can replace the device, each use of the channel number first
 * checks that the current device is the one that issued it.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

// Copies the settings only. The channel number, its owner and the paused flag are left out, so a
// copy never drives the original's channel and opens its own when played.
AudioChannel::AudioChannel(const AudioChannel& other)
    : Cloneable<AudioChannel>(other),
      clip_(other.clip_),
      clipPath_(other.clipPath_),
      loop_(other.loop_),
      priority_(other.priority_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioChannel::~AudioChannel() = default;

void AudioChannel::readJson(const nlohmann::json& fields) {
    readField(fields, "clip", clipPath_);
    readField(fields, "loop", loop_);
    readField(fields, "mute", mute_);
    readField(fields, "playOnAwake", playOnAwake_);
    // Range-checked fields are read into locals first, so a rejected value throws before it
    // reaches the member.
    int priority = priority_;
    readField(fields, "priority", priority);
    if (priority < 0 || priority > kLowestPriority)
        throw FieldError("field \"priority\": " + std::to_string(priority) + " is outside 0..256");
    priority_ = priority;
    float volume = volume_;
    readField(fields, "volume", volume);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(volume >= 0.f && volume <= 1.f)) throw FieldError("field \"volume\": expected 0..1");
    volume_ = volume;
    float pitch = pitch_;
    readField(fields, "pitch", pitch);
    if (!(pitch >= kMinPitch && pitch <= kMaxPitch)) throw FieldError("field \"pitch\": expected 0.25..4");
    pitch_ = pitch;
}

void AudioChannel::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves its playback running; a different one stops the old sound
    // first.
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioChannel::setPriority(int priority) { priority_ = std::clamp(priority, 0, kLowestPriority); }

void AudioChannel::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (channel_ >= 0)
        if (AudioDevice* d = device(); d && d == channelOwner_) d->setVolume(channel_, effectiveVolume());
}

void AudioChannel::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (channel_ >= 0)
        if (AudioDevice* d = device(); d && d == channelOwner_) d->setPitch(channel_, pitch_);
}

void AudioChannel::setMute(bool mute) {
    mute_ = mute;
    // Goes through setVolume to send the effective volume to an open channel; volume_ itself keeps
    // its value.
    setVolume(volume_);
}

AudioDevice* AudioChannel::device() const {
    World* w = world();
    if (!w) return nullptr;
    AudioDevice* d = w->services().audio.get();
    // Brings the device up to the world's time before any caller acts on it or queries it.
    if (d) d->advanceTo(w->time().time);
    return d;
}

AudioDevice* AudioChannel::channelDevice() {
    AudioDevice* d = device();
    if (!d) return nullptr;
    // A number issued by a replaced device means nothing to the new one, so a fresh channel is
    // opened.
    if (channel_ < 0 || channelOwner_ != d) {
        // First use, or the platform replaced the device since.
        channel_ = d->openChannel();
        channelOwner_ = d;
        // channel_ stays negative here, so the next play tries again.
        if (channel_ < 0) {
            log::warning("AudioChannel on \"" + object().name() + "\": the audio device has no free channel");
            return nullptr;
        }
    }
    return d;
}

void AudioChannel::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        log::warning("AudioChannel on \"" + (owner() ? object().name() : std::string("?")) +
                     "\": cannot play while inactive or disabled");
        return;
    }
    AudioDevice* d = channelDevice();
    if (!d) return;
    // Drops an earlier pause, so a later unPause does nothing to the new playback.
    paused_ = false;
    d->play(channel_, clip_, effectiveVolume(), loop_);
    if (pitch_ != 1.f) d->setPitch(channel_, pitch_);
}

void AudioChannel::stop() {
    paused_ = false;
    if (channel_ < 0) return;
    if (AudioDevice* d = device(); d && d == channelOwner_) d->stop(channel_);
}

void AudioChannel::pause() {
    if (channel_ < 0 || paused_) return;
    AudioDevice* d = device();
    // Only a playing channel is marked paused, so unPause resumes nothing that pause did not halt.
    if (!d || d != channelOwner_ || !d->isPlaying(channel_)) return;
    paused_ = true;
    d->pause(channel_);
}

void AudioChannel::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioDevice* d = device(); d && d == channelOwner_) d->resume(channel_);
}

bool AudioChannel::isPlaying() const {
    if (channel_ < 0) return false;
    AudioDevice* d = device();
    return d && d == channelOwner_ && d->isPlaying(channel_);
}

float AudioChannel::time() const {
    if (channel_ < 0) return 0;
    AudioDevice* d = device();
    return d && d == channelOwner_ ? float(d->position(channel_)) : 0.f;
}

void AudioChannel::onCreate() {
    // A clip already set takes precedence over the path from the fields.
    if (!clip_ && !clipPath_.empty()) clip_ = world()->resources().load<AudioClip>(clipPath_);
}

void AudioChannel::onEnable() {
    // Runs on every enable, so re-enabling starts the clip again.
    if (playOnAwake_) play();
}

void AudioChannel::onDisable() { stop(); }

void AudioChannel::onDestroy() { closeChannel(); }

void AudioChannel::closeChannel() {
    if (channel_ < 0) return;
    // Closes the number only on the device that issued it; after a replacement it is just
    // forgotten.
    if (World* w = world(); w && w->services().audio.get() == channelOwner_) w->services().audio->closeChannel(channel_);
    channel_ = -1;
    channelOwner_ = nullptr;
}

}  // namespace eng
