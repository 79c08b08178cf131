#pragma once
// Writes a clip's samples as a 16-bit PCM RIFF/WAVE file (in memory).
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

std::string encodeWav(const AudioClip& clip);

}  // namespace eng
