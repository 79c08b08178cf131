#pragma once
// The sound card through SDL: SDL's audio thread pulls our own mix (MixingAudioDevice) as
// stereo 16-bit at 44.1 kHz, converted by SDL to whatever the card takes. One device exists
// at a time. Without a sound card SDL_AUDIODRIVER=dummy plays into nothing in real time, and
// SDL_AUDIODRIVER=disk writes the mix to a file.
#include <SDL_audio.h>

#include "engine/audio/MixingAudioDevice.h"

namespace eng::sdl {

struct AudioOptions {
    int frequency = 44100;
    int chunkSize = 1024;  // sample frames per mixing step
};

class SdlAudioDevice : public MixingAudioDevice {
public:
    explicit SdlAudioDevice(const AudioOptions& options = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False (after an error log line) when the sound output could not be opened; no channel
    // is then given out and nothing plays.
    bool isOpen() const { return device_ != 0; }

    int openChannel() override;

private:
    static void fill(void* self, Uint8* stream, int bytes);

    bool ownsInstance_ = false;
    bool sdlAudio_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace eng::sdl
