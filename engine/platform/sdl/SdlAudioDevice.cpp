/*
 * Opens one SDL audio output at a time and lets SDL pull the mix through fill. The constructor
 * claims the single slot, starts SDL audio and opens the output, recording each stage in its own
 * member so that the destructor undoes just the stages reached. When a stage fails, device_ stays
 * 0 and openChannel answers -1.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng::sdl {

namespace {
bool& deviceExists() {
    static bool exists = false;
    return exists;
}

AudioMixer::Settings mixerSettings(const AudioOptions& options) {
    AudioMixer::Settings settings;
    settings.sampleRate = options.frequency;
    return settings;
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(const AudioOptions& options) : MixingAudioDevice(mixerSettings(options)) {
    if (deviceExists()) {
        log::error("audio: an SDL audio device is already open; this one stays silent");
        return;
    }
    // The slot stays claimed until this object is destroyed, even if a step below fails.
    deviceExists() = ownsInstance_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("audio: SDL audio could not start: ") + SDL_GetError());
        return;
    }
    sdlAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = Uint16(options.chunkSize);
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    // No changes allowed: SDL converts our format to the card's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        log::error(std::string("audio: the sound output could not open: ") + SDL_GetError());
        return;
    }
    // SDL opens a device paused; until this call fill is not asked for sound.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for the callback, so the mixer is not used once it is gone.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (ownsInstance_) deviceExists() = false;
}

int SdlAudioDevice::openChannel() { return isOpen() ? MixingAudioDevice::openChannel() : -1; }

void SdlAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    // A stereo 16-bit frame takes 4 bytes, so a request for 4096 bytes renders 1024 frames.
    static_cast<SdlAudioDevice*>(self)->render(reinterpret_cast<std::int16_t*>(stream), std::size_t(bytes) / 4);
}

}  // namespace eng::sdl
