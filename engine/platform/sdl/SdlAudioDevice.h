#pragma once
// The audio device on SDL_mixer. Each open channel is one mixer channel; the mixer gets more
// channels as more are opened. The mixer is process-wide, so one device exists at a time.
// Without a sound card SDL_AUDIODRIVER=dummy plays into nothing, in real time.
#include <map>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"

namespace eng::sdl {

struct AudioOptions {
    int frequency = 44100;
    int chunkSize = 1024;  // sample frames per mixing step
};

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(const AudioOptions& options = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False (after an error log line) when the mixer could not be opened; every call is then
    // a no-op and nothing plays.
    bool isOpen() const { return open_; }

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

    // The mixer's own volume of a channel, 0..MIX_MAX_VOLUME.
    int mixerVolume(int channel) const;

private:
    struct Channel {
        bool open = false;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        Uint64 startTicks = 0;   // when play began, less the time spent paused
        Uint64 pausedTicks = 0;  // when the pause began
    };
    Channel* find(int channel);
    const Channel* find(int channel) const;
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    void applyVolume(int channel);

    bool open_ = false;
    bool ownsInstance_ = false;
    bool sdlAudio_ = false;
    float master_ = 1;
    std::vector<Channel> channels_;
    struct Cached {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Cached> chunks_;
};

}  // namespace eng::sdl
