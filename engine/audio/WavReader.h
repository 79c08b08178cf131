#pragma once
// Reads RIFF/WAVE files: PCM, 8 or 16 bits, mono or stereo. Every read is bounds-checked;
// a malformed file gives no clip and an error that says what is wrong and at which byte.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

struct WavResult {
    std::shared_ptr<AudioClip> clip;  // null on failure
    std::string error;                // what and where, on failure
};

WavResult parseWav(std::string_view bytes, std::string name);

// Reads and parses a file; a missing or malformed file is an error log line naming the path.
std::shared_ptr<AudioClip> loadWavFile(const std::string& path);

}  // namespace eng
