#pragma once
// Sound in the page: our own mixer of the open channels (16-bit clips at their own rate,
// resampled linearly to the output's) feeding Web Audio. Browsers let sound start only in a
// gesture: the page creates its audio context on the first touch (webshell.js), and until
// then nothing is mixed and play positions stand still.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng::web {

class WebAudioDevice : public AudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    int openChannel() override;
    void closeChannel(int channel) override;
    void play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    double position(int channel) const override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

    // Adds `frames` stereo frames at `rate` into `out` (interleaved, cleared first).
    void mix(float* out, int frames, int rate);

private:
    struct Channel {
        bool open = false;
        std::shared_ptr<const AudioClip> clip;  // with its samples
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool playing = false;
        double at = 0;  // frames into the clip
    };
    Channel* find(int channel);
    const Channel* find(int channel) const;

    float master_ = 1;
    std::vector<Channel> channels_;
};

}  // namespace eng::web
