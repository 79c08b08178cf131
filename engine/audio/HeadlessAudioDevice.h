#pragma once
// An audio device that plays nothing but keeps time: play positions move with the frame
// clock (advanceTo), so a clip that does not loop stops playing once its duration has passed.
// What each channel holds, and every call, can be read by a test.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        double position = 0;
    };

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
    float masterVolume() const override { return master_; }
    void advanceTo(double seconds) override;

    // Null for a channel that is not open.
    const Voice* voice(int channel) const;
    int openChannels() const { return int(voices_.size()); }
    // "play 0 jump volume 0.5 loop", "pitch 0 1.5", "stop 0", ...
    const std::vector<std::string>& calls() const { return calls_; }

private:
    Voice* find(int channel, const char* call);

    std::map<int, Voice> voices_;
    std::vector<std::string> calls_;
    float master_ = 1;
    double clock_ = 0;
    bool clockSet_ = false;
    int nextId_ = 0;
};

}  // namespace eng
