#pragma once
// The audio device on our own mixer (AudioMixer): every channel is a mixer voice. A platform
// pulls the mix with render() from its sound thread, at the mixer's rate, as stereo 16-bit;
// calls from the game thread and the pull are kept apart by a lock. Offline, with an output
// set, the frame clock drives the mix instead: every advanceTo renders the time since the
// last one and hands it over, so a headless run can be listened to and measured.
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

class MixingAudioDevice : public AudioDevice {
public:
    using Output = std::function<void(const std::int16_t* frames, std::size_t count)>;

    explicit MixingAudioDevice(const AudioMixer::Settings& settings = {});

    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    void setPitch(int channel, float pitch) override;
    double position(int channel) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override;
    void advanceTo(double seconds) override;

    int sampleRate() const { return mixer_.sampleRate(); }
    // Mixes the next `count` stereo frames (from the platform's sound thread).
    void render(std::int16_t* out, std::size_t count);
    // Offline: the frame clock drives the mix, which goes to `output` (empty: back to pulled).
    void setOfflineOutput(Output output);

private:
    mutable std::mutex lock_;
    AudioMixer mixer_;
    Output offline_;
    double clock_ = 0;
    bool clockSet_ = false;
    double rendered_ = 0;  // offline: frames rendered since the clock was set
    std::vector<std::int16_t> block_;
};

}  // namespace eng
