// The WAV reader of the sound clips.
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::WavResult result = eng::parseWav(fuzz::text(data, size), "Fuzz");
    if (result.clip && result.clip->samples.size() > size) __builtin_trap();  // samples come from the bytes
    return 0;
}
