/*
 * Plays clips through SDL_mixer, using the same number for a channel here and in the mixer. The
 * public calls look their channel up with find, which turns bad numbers and a failed device into
 * no-ops. play fetches a converted chunk from the cache, sets the volume and starts it. The mixer
 * is not asked for a play position; it is worked out from clock ticks that play, pause and resume
 * maintain.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace eng::sdl {

namespace {
bool& deviceExists() {
    static bool exists = false;
    return exists;
}
}  // namespace

SdlAudioDevice::SdlAudioDevice(const AudioOptions& options) {
    if (deviceExists()) {
        log::error("audio: an SDL audio device is already open; this one stays silent");
        return;
    }
    // Three flags record how far construction got, so the destructor undoes just those steps. A
    // rejected second device leaves ownsInstance_ false and so does not release the first one's
    // claim.
    deviceExists() = ownsInstance_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("audio: SDL audio could not start: ") + SDL_GetError());
        return;
    }
    sdlAudio_ = true;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
        log::error(std::string("audio: the mixer could not open: ") + Mix_GetError());
        return;
    }
    open_ = true;
    // Drops the mixer's default channels; openChannel allocates them as needed.
    Mix_AllocateChannels(0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        // Playback stops before the chunks are freed, as the mixer reads from them while playing.
        Mix_HaltChannel(-1);
        for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
        Mix_AllocateChannels(0);
        Mix_CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (ownsInstance_) deviceExists() = false;
}

// Gives null for a closed device, a number out of range or a channel that is not open. The pointer
// is good until openChannel next grows the vector.
SdlAudioDevice::Channel* SdlAudioDevice::find(int channel) {
    if (!open_ || channel < 0 || std::size_t(channel) >= channels_.size() || !channels_[std::size_t(channel)].open)
        return nullptr;
    return &channels_[std::size_t(channel)];
}

const SdlAudioDevice::Channel* SdlAudioDevice::find(int channel) const {
    return const_cast<SdlAudioDevice*>(this)->find(channel);
}

int SdlAudioDevice::openChannel() {
    if (!open_) return -1;
    // Mixer channels are numbered from 0, so free numbers are given out again.
    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.open; });
    std::size_t id = std::size_t(it - channels_.begin());
    if (it == channels_.end()) {
        channels_.emplace_back();
        // An argument of -1 asks for the count without changing it. The first channel finds 0 and
        // allocates 8; the ninth finds 8 and allocates 16.
        int allocated = Mix_AllocateChannels(-1);
        if (allocated < int(channels_.size())) Mix_AllocateChannels(std::max({8, 2 * allocated, int(channels_.size())}));
    }
    channels_[id] = Channel{};
    channels_[id].open = true;
    return int(id);
}

void SdlAudioDevice::closeChannel(int channel) {
    if (Channel* c = find(channel)) {
        Mix_HaltChannel(channel);
        *c = Channel{};
    }
}

// Converts a clip once and keeps the chunk until the device is destroyed, so samples changed later
// are not heard. A failure is not cached, and the next play tries again.
Mix_Chunk* SdlAudioDevice::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (clip->samples.empty() && !clip->filePath.empty()) {
        chunk = Mix_LoadWAV(clip->filePath.c_str());
    } else {
        // The mixer converts the samples to its own rate and format while loading.
        std::string wav = encodeWav(*clip);
        // The final 1 makes the loader close the stream. The chunk has its own sample buffer, so
        // wav may go out of scope afterwards.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    }
    if (!chunk) {
        log::error("audio: cannot play \"" + clip->name + "\": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

// Whatever the channel was playing is cut off first, so a null clip acts as a stop.
void SdlAudioDevice::play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Channel* c = find(channel);
    if (!c) return;
    Mix_HaltChannel(channel);
    c->clip = std::move(clip);
    c->volume = std::clamp(volume, 0.f, 1.f);
    c->loop = loop;
    c->paused = false;
    if (!c->clip) return;
    Mix_Chunk* chunk = chunkFor(c->clip);
    if (!chunk) return;
    // Set before starting, so that the first mixed samples already have the right loudness.
    applyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::error("audio: cannot play \"" + c->clip->name + "\": " + Mix_GetError());
        return;
    }
    c->startTicks = SDL_GetTicks64();
}

void SdlAudioDevice::stop(int channel) {
    if (Channel* c = find(channel)) {
        Mix_HaltChannel(channel);
        c->paused = false;
    }
}

void SdlAudioDevice::pause(int channel) {
    Channel* c = find(channel);
    // The mixer counts a paused channel as playing, which is why the paused flag is kept and
    // tested separately.
    if (!c || c->paused || !Mix_Playing(channel)) return;
    Mix_Pause(channel);
    c->paused = true;
    c->pausedTicks = SDL_GetTicks64();
}

void SdlAudioDevice::resume(int channel) {
    Channel* c = find(channel);
    if (!c || !c->paused) return;
    Mix_Resume(channel);
    c->paused = false;
    // Moves the start forward by the length of the pause: started at 1000, paused at 4000 and
    // resumed at 6000 gives 3000, so the position continues from 3 seconds.
    c->startTicks += SDL_GetTicks64() - c->pausedTicks;
}

bool SdlAudioDevice::isPlaying(int channel) const {
    const Channel* c = find(channel);
    return c && !c->paused && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::setVolume(int channel, float volume) {
    if (Channel* c = find(channel)) {
        c->volume = std::clamp(volume, 0.f, 1.f);
        applyVolume(channel);
    }
}

double SdlAudioDevice::position(int channel) const {
    const Channel* c = find(channel);
    if (!c || !c->clip || !Mix_Playing(channel)) return 0;
    Uint64 now = c->paused ? c->pausedTicks : SDL_GetTicks64();
    double elapsed = double(now - c->startTicks) / 1000.0;
    double length = c->clip->duration();
    if (length <= 0) return 0;
    // For a clip of 2.5 seconds, 6 seconds elapsed gives 1.0 when looping and 2.5 otherwise.
    return c->loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void SdlAudioDevice::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].open) applyVolume(int(i));
}

void SdlAudioDevice::applyVolume(int channel) {
    const Channel& c = channels_[std::size_t(channel)];
    Mix_Volume(channel, int(std::lround(c.volume * master_ * MIX_MAX_VOLUME)));
}

int SdlAudioDevice::mixerVolume(int channel) const {
    // A volume of -1 reads the current value without setting it.
    return find(channel) ? Mix_Volume(channel, -1) : 0;
}

}  // namespace eng::sdl
