#pragma once
// Sound in the page: the game's own mixer (MixingAudioDevice, as on the desktop: glides,
// pitch, the limiter) feeding Web Audio. Browsers let sound start only in a gesture: the page
// creates its audio context on the first touch (webshell.js), and until then nothing is
// mixed and play positions stand still. The page asks for the mixer's rate; where the
// browser gives another, the mix is read at the page's rate by linear interpolation.
#include <cstdint>
#include <vector>

#include "engine/audio/MixingAudioDevice.h"

namespace eng::web {

class WebAudioDevice : public MixingAudioDevice {
public:
    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Fills `frames` interleaved stereo floats at the page's `rate` (the page's audio callback).
    void mix(float* out, int frames, int rate);

private:
    std::vector<std::int16_t> pending_;  // mixed stereo frames not yet read, at the mixer's rate
    double at_ = 0;                      // the read position in pending_, in frames
};

}  // namespace eng::web
