/*
 * Builds a 44-byte header followed by the samples, low byte first whatever the machine's own byte
 * order. Sizes come from the sample count up front, so nothing is patched afterwards.
 */
#include "engine/audio/WavWriter.h"

namespace eng {

namespace {
void put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
}  // namespace

std::string encodeWav(const AudioClip& clip) {
    const std::uint32_t channels = std::uint32_t(clip.channels > 0 ? clip.channels : 1);
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own field and the id before it: 44 - 8 = 36 header bytes.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, std::uint32_t(clip.sampleRate));
    put32(out, std::uint32_t(clip.sampleRate) * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, std::uint16_t(s));
    return out;
}

}  // namespace eng
