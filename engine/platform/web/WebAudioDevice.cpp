#include "engine/platform/web/WebAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <emscripten.h>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace eng::web {

namespace {

WebAudioDevice*& current() {
    static WebAudioDevice* device = nullptr;
    return device;
}

// A streamed clip (only its file) gets its samples once.
std::shared_ptr<const AudioClip> withSamples(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !clip->samples.empty() || clip->filePath.empty()) return clip;
    static std::map<std::string, std::shared_ptr<const AudioClip>> loaded;
    auto& slot = loaded[clip->filePath];
    if (!slot) slot = loadWavFile(clip->filePath);
    return slot;
}

float sampleAt(const AudioClip& clip, std::size_t frame, int channel) {
    const int c = clip.channels == 2 ? channel : 0;
    return float(clip.samples[frame * std::size_t(clip.channels) + std::size_t(c)]) * (1.f / 32768.f);
}

}  // namespace

WebAudioDevice::WebAudioDevice() { current() = this; }

WebAudioDevice::~WebAudioDevice() {
    if (current() == this) current() = nullptr;
}

WebAudioDevice::Channel* WebAudioDevice::find(int channel) {
    if (channel < 0 || std::size_t(channel) >= channels_.size() || !channels_[std::size_t(channel)].open) return nullptr;
    return &channels_[std::size_t(channel)];
}

const WebAudioDevice::Channel* WebAudioDevice::find(int channel) const {
    return const_cast<WebAudioDevice*>(this)->find(channel);
}

int WebAudioDevice::openChannel() {
    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.open; });
    const std::size_t id = std::size_t(it - channels_.begin());
    if (it == channels_.end()) channels_.emplace_back();
    channels_[id] = Channel{};
    channels_[id].open = true;
    return int(id);
}

void WebAudioDevice::closeChannel(int channel) {
    if (Channel* c = find(channel)) *c = Channel{};
}

void WebAudioDevice::play(int channel, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Channel* c = find(channel);
    if (!c) return;
    c->clip = withSamples(std::move(clip));
    c->volume = std::clamp(volume, 0.f, 1.f);
    c->loop = loop;
    c->paused = false;
    c->at = 0;
    const bool usable = c->clip && c->clip->sampleRate > 0 && (c->clip->channels == 1 || c->clip->channels == 2) &&
                        c->clip->frameCount > 0 && c->clip->samples.size() >= c->clip->frameCount * std::size_t(c->clip->channels);
    if (c->clip && !usable) log::error("audio: cannot play \"" + c->clip->name + "\": it has no samples");
    c->playing = usable;
}

void WebAudioDevice::stop(int channel) {
    if (Channel* c = find(channel)) {
        c->playing = false;
        c->paused = false;
    }
}

void WebAudioDevice::pause(int channel) {
    if (Channel* c = find(channel); c && c->playing) c->paused = true;
}

void WebAudioDevice::resume(int channel) {
    if (Channel* c = find(channel)) c->paused = false;
}

bool WebAudioDevice::isPlaying(int channel) const {
    const Channel* c = find(channel);
    return c && c->playing && !c->paused;
}

void WebAudioDevice::setVolume(int channel, float volume) {
    if (Channel* c = find(channel)) c->volume = std::clamp(volume, 0.f, 1.f);
}

double WebAudioDevice::position(int channel) const {
    const Channel* c = find(channel);
    if (!c || !c->playing || !c->clip) return 0;
    return c->at / double(c->clip->sampleRate);
}

void WebAudioDevice::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.f, 1.f); }

void WebAudioDevice::mix(float* out, int frames, int rate) {
    std::fill(out, out + 2 * frames, 0.f);
    for (Channel& c : channels_) {
        if (!c.open || !c.playing || c.paused) continue;
        const AudioClip& clip = *c.clip;
        const double step = double(clip.sampleRate) / double(rate);
        const float gain = c.volume * master_;
        const double length = double(clip.frameCount);
        for (int i = 0; i < frames; ++i) {
            if (c.at >= length) {
                if (!c.loop) {
                    c.playing = false;
                    break;
                }
                c.at = std::fmod(c.at, length);
            }
            const auto a = std::size_t(c.at);
            const std::size_t b = a + 1 < clip.frameCount ? a + 1 : (c.loop ? 0 : a);
            const float t = float(c.at - double(a));
            for (int ch = 0; ch < 2; ++ch) {
                const float s = sampleAt(clip, a, ch) * (1 - t) + sampleAt(clip, b, ch) * t;
                out[2 * i + ch] += s * gain;
            }
            c.at += step;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace eng::web

// Called by the page's audio callback (webshell.js) for each block it plays.
extern "C" EMSCRIPTEN_KEEPALIVE void petal_audio_mix(float* out, int frames, int rate) {
    if (eng::web::WebAudioDevice* device = eng::web::current())
        device->mix(out, frames, rate);
    else
        std::fill(out, out + 2 * frames, 0.f);
}
