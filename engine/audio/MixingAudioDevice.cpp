/*
 * Puts a lock around one mixer so that game calls and the sound thread's render can share it. Each
 * device call takes the lock and forwards to the mixer voice whose id is the channel number. With
 * an offline output set, advanceTo turns clock time into frames, renders them and passes them on;
 * without one it does nothing.
 */
#include "engine/audio/MixingAudioDevice.h"

#include <cmath>

namespace eng {

MixingAudioDevice::MixingAudioDevice(const AudioMixer::Settings& settings) : mixer_(settings) {}

int MixingAudioDevice::openChannel() {
    std::lock_guard guard(lock_);
    return mixer_.addVoice();
}

void MixingAudioDevice::closeChannel(int channel) {
    std::lock_guard guard(lock_);
    mixer_.removeVoice(channel);
}

void MixingAudioDevice::play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard guard(lock_);
    // No pitch is passed, so the mixer's default of 1 applies, as the device interface promises
    // for a new play.
    mixer_.play(channel, std::move(clip), volume, loop);
}

void MixingAudioDevice::stop(int channel) {
    std::lock_guard guard(lock_);
    mixer_.stop(channel);
}

void MixingAudioDevice::pause(int channel) {
    std::lock_guard guard(lock_);
    mixer_.pause(channel);
}

void MixingAudioDevice::resume(int channel) {
    std::lock_guard guard(lock_);
    mixer_.resume(channel);
}

bool MixingAudioDevice::isPlaying(int channel) const {
    std::lock_guard guard(lock_);
    return mixer_.isPlaying(channel);
}

void MixingAudioDevice::setVolume(int channel, float volume) {
    std::lock_guard guard(lock_);
    mixer_.setVolume(channel, volume);
}

void MixingAudioDevice::setPitch(int channel, float pitch) {
    std::lock_guard guard(lock_);
    mixer_.setPitch(channel, pitch);
}

double MixingAudioDevice::position(int channel) const {
    std::lock_guard guard(lock_);
    return mixer_.position(channel);
}

void MixingAudioDevice::setMasterVolume(float volume) {
    std::lock_guard guard(lock_);
    mixer_.setMasterVolume(volume);
}

float MixingAudioDevice::masterVolume() const {
    std::lock_guard guard(lock_);
    return mixer_.masterVolume();
}

void MixingAudioDevice::render(std::int16_t* out, std::size_t count) {
    std::lock_guard guard(lock_);
    mixer_.render(out, count);
}

void MixingAudioDevice::setOfflineOutput(Output output) {
    std::lock_guard guard(lock_);
    offline_ = std::move(output);
    // The next advanceTo then takes a new starting time, and the new output gets no frames for the
    // time before it.
    clockSet_ = false;
}

void MixingAudioDevice::advanceTo(double seconds) {
    std::lock_guard guard(lock_);
    if (!offline_) return;
    if (!clockSet_) {
        clock_ = seconds;
        clockSet_ = true;
        rendered_ = 0;
        return;
    }
    if (seconds <= clock_) return;
    // Whole frames up to the clock; the fraction carries over to the next call.
    const double due = std::floor((seconds - clock_) * mixer_.sampleRate() + 1e-6);
    const std::size_t count = std::size_t(due - rendered_);
    if (count == 0) return;
    rendered_ = due;
    block_.resize(count * 2);
    mixer_.render(block_.data(), count);
    // Runs with the lock held, so the output must not call the device's locking methods. The block
    // is reused by the next call, so the output has to copy what it wants to keep.
    offline_(block_.data(), count);
}

}  // namespace eng
