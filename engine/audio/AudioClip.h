#pragma once
// A sound: 16-bit interleaved samples, or only the file they stream from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 0;       // frames per second
    int channels = 0;         // 1 mono, 2 stereo
    int bitsPerSample = 0;    // as stored in the file (8 or 16); samples are always 16-bit
    std::size_t frameCount = 0;
    std::vector<std::int16_t> samples;  // frameCount * channels values; empty for a streamed clip
    std::string filePath;     // where it was read from ("" for a clip made in memory)

    double duration() const { return sampleRate > 0 ? double(frameCount) / sampleRate : 0.0; }
};

}  // namespace eng
