/*
 * Turns the bytes of a RIFF/WAVE file into a clip of signed 16-bit samples. Parsing first walks
 * the chunk list and notes where the first "fmt " and "data" chunks lie, then checks the format
 * fields, and converts samples only after every check has passed. The file loader wraps this with
 * reading from disk, logging any failure and recording the path on the clip.
 */
#include "engine/audio/WavReader.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

namespace eng {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Little-endian read with no bounds check of its own, so the caller must know that at + 1 lies
// inside the view. The uint8_t casts keep bytes of 0x80 and above from sign-extending; bytes 34 12
// (hex) give 0x1234.
std::uint16_t u16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
std::uint32_t u32(std::string_view b, std::size_t at) {
    return std::uint32_t(u16(b, at)) | std::uint32_t(u16(b, at + 2)) << 16;
}

WavResult fail(std::size_t offset, const std::string& what) {
    return {nullptr, "byte " + std::to_string(offset) + ": " + what};
}

// found is a separate flag because a chunk may have size 0, so size cannot tell an empty chunk
// from an absent one.
struct Chunk {
    std::size_t header = 0;  // offset of the chunk's id
    std::size_t data = 0;
    std::size_t size = 0;
    bool found = false;
};

}  // namespace

WavResult parseWav(std::string_view bytes, std::string name) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return {nullptr, "not a WAV file (no RIFF/WAVE header)"};
    // Many writers leave the RIFF size wrong (0, or too large); the file's own size bounds
    // the chunks instead.
    const std::size_t end = bytes.size();

    Chunk fmt, data;
    std::size_t at = 12;
    // A chunk header takes 8 bytes (id and size); fewer bytes than that at the end are ignored.
    while (at + 8 <= end) {
        std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits so that body + size cannot wrap, even for a size of 0xFFFFFFFF where
        // size_t has 32 bits.
        std::uint64_t size = u32(bytes, at + 4);
        std::uint64_t body = at + 8;
        if (id == "fmt " || id == "data") {
            Chunk& c = id == "fmt " ? fmt : data;
            // The first chunk of each kind wins; a later duplicate is skipped but must still fit
            // in the file.
            if (!c.found) c = {at, std::size_t(body), std::size_t(size), true};
        }
        if (body + size > end) {
            if (id == "fmt " || id == "data")
                return fail(at, "\"" + std::string(id) + "\" chunk of " + std::to_string(size) +
                                    " bytes runs past the end of the file (" + std::to_string(bytes.size()) +
                                    " bytes)");
            break;  // a trailing chunk we do not need is cut short
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. If the file ends without
        // the pad byte, at lands one past the end and the loop stops.
        at = std::size_t(body + size + (size & 1));  // chunks are padded to an even size
    }
    if (!fmt.found) return fail(12, "no \"fmt \" chunk");
    if (!data.found) return fail(12, "no \"data\" chunk");
    // The walk has already shown that the whole chunk is in the file, so with 16 bytes the reads
    // up to f + 15 below are in bounds.
    if (fmt.size < 16) return fail(fmt.header, "\"fmt \" chunk of " + std::to_string(fmt.size) + " bytes (at least 16)");

    std::size_t f = fmt.data;
    std::uint16_t format = u16(bytes, f);
    std::uint16_t channels = u16(bytes, f + 2);
    std::uint32_t sampleRate = u32(bytes, f + 4);
    std::uint16_t blockAlign = u16(bytes, f + 12);
    std::uint16_t bits = u16(bytes, f + 14);
    // The extension size at f + 16 must be at least 22: the extension starts at f + 18 and so
    // reaches f + 40, the chunk size asked for here.
    if (format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (fmt.size < 40 || u16(bytes, f + 16) < 22)
            return fail(fmt.header, "extensible \"fmt \" chunk too short");
        format = u16(bytes, f + 24);
    }
    if (format != kFormatPcm) return fail(f, "format " + std::to_string(format) + " is not PCM");
    if (channels != 1 && channels != 2)
        return fail(f + 2, std::to_string(channels) + " channels (only mono or stereo)");
    if (sampleRate == 0 || sampleRate > kMaxSampleRate)
        return fail(f + 4, "sample rate " + std::to_string(sampleRate));
    if (bits != 8 && bits != 16) return fail(f + 14, std::to_string(bits) + " bits per sample (only 8 or 16)");
    // The right side can only be 1, 2 or 4 by now, so this also rules out a zero block size before
    // the modulo below.
    if (blockAlign != channels * bits / 8)
        return fail(f + 12, "block size " + std::to_string(blockAlign) + " does not match " +
                                std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
    if (data.size % blockAlign != 0)
        return fail(data.header, "\"data\" chunk of " + std::to_string(data.size) +
                                     " bytes is not a whole number of " + std::to_string(blockAlign) +
                                     "-byte frames");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = int(sampleRate);
    clip->channels = channels;
    // Keeps the depth of the source file; the samples themselves are widened to 16 bits either
    // way.
    clip->bitsPerSample = bits;
    clip->frameCount = data.size / blockAlign;
    // Counts single samples, not frames: 400 bytes of 16-bit stereo are 100 frames and 200
    // samples.
    std::size_t count = data.size / (bits / 8);
    clip->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512. 16-bit samples are already signed and only need their bits reinterpreted.
        if (bits == 8)
            clip->samples[i] = std::int16_t((int(std::uint8_t(bytes[data.data + i])) - 128) * 256);
        else
            clip->samples[i] = std::int16_t(u16(bytes, data.data + 2 * i));
    }
    return {clip, {}};
}

std::shared_ptr<AudioClip> loadWavFile(const std::string& path) {
    std::string why;
    auto bytes = readAssetFile(path, kMaxSoundFileBytes, why);
    if (!bytes) {
        log::error(path + ": " + why);
        return nullptr;
    }
    WavResult result = parseWav(*bytes, std::filesystem::path(path).stem().string());
    if (!result.clip) {
        log::error(path + ": " + result.error);
        return nullptr;
    }
    result.clip->filePath = path;
    return result.clip;
}

}  // namespace eng
