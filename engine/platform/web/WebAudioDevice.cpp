#include "engine/platform/web/WebAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <emscripten.h>

namespace eng::web {

namespace {

WebAudioDevice*& current() {
    static WebAudioDevice* device = nullptr;
    return device;
}

constexpr float kToFloat = 1.f / 32768.f;

}  // namespace

WebAudioDevice::WebAudioDevice() { current() = this; }

WebAudioDevice::~WebAudioDevice() {
    if (current() == this) current() = nullptr;
}

void WebAudioDevice::mix(float* out, int frames, int rate) {
    if (frames <= 0) return;
    const int own = sampleRate();
    if (rate == own) {
        pending_.resize(std::size_t(frames) * 2);
        render(pending_.data(), std::size_t(frames));
        for (std::size_t i = 0; i < pending_.size(); ++i) out[i] = float(pending_[i]) * kToFloat;
        pending_.clear();
        return;
    }
    const double step = double(own) / double(std::max(rate, 1));
    for (int i = 0; i < frames; ++i) {
        const auto a = std::size_t(at_);
        // Two mixed frames around the read position, mixed on as they are needed.
        while (pending_.size() / 2 < a + 2) {
            const std::size_t have = pending_.size();
            const std::size_t more = 256;
            pending_.resize(have + more * 2);
            render(pending_.data() + have, more);
        }
        const float t = float(at_ - double(a));
        for (int ch = 0; ch < 2; ++ch) {
            const float s0 = float(pending_[a * 2 + std::size_t(ch)]) * kToFloat;
            const float s1 = float(pending_[(a + 1) * 2 + std::size_t(ch)]) * kToFloat;
            out[2 * i + ch] = s0 + (s1 - s0) * t;
        }
        at_ += step;
    }
    // Drop what has been read; the fraction carries over to the next block.
    const auto used = std::size_t(at_);
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(used * 2));
    at_ -= double(used);
}

}  // namespace eng::web

// Called by the page's audio callback (webshell.js) for each block it plays.
extern "C" EMSCRIPTEN_KEEPALIVE void petal_audio_mix(float* out, int frames, int rate) {
    if (eng::web::WebAudioDevice* device = eng::web::current())
        device->mix(out, frames, rate);
    else
        std::fill(out, out + 2 * frames, 0.f);
}
