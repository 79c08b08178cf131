/*
 * Assembles a RIFF/WAVE image in memory from plain fields: a test sets the ones it wants to differ
 * and calls build(), which leaves the object unchanged. A negative sentinel field makes build()
 * work out the matching value; a value of zero or more goes into the file as given, even if it
 * contradicts the bytes around it. put16 and put32 append little-endian, and chunk() frames each
 * piece.
 */
#pragma once
// Builds RIFF/WAVE files byte by byte, so that tests can make good and broken ones.
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct WavBytes {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bits = 16;
    int blockAlign = -1;         // -1: channels * bits / 8
    std::uint32_t fmtSize = 16;  // 40 for the extensible layout
    std::uint16_t subFormat = 1; // extensible only
    std::string data;            // raw sample bytes
    std::vector<std::pair<std::string, std::string>> before;  // chunks ahead of "fmt "
    bool dataFirst = false;      // "data" ahead of "fmt "
    std::int64_t riffSize = -1;  // -1: the true size
    std::int64_t dataSize = -1;  // -1: data.size()

    static void put16(std::string& s, std::uint32_t v) {
        s += char(v & 0xff);
        s += char((v >> 8) & 0xff);
    }
    static void put32(std::string& s, std::uint32_t v) {
        put16(s, v & 0xffff);
        put16(s, v >> 16);
    }
    static std::string chunk(const std::string& id, const std::string& body, std::int64_t size = -1) {
        std::string s = id;
        // The size leaves out the pad byte: a 3-byte body is written as size 3 but takes up 8 + 4
        // bytes. An explicit size changes this field alone, and the body stays whole.
        put32(s, std::uint32_t(size < 0 ? body.size() : std::uint64_t(size)));
        s += body;
        if (body.size() % 2) s += '\0';
        return s;
    }
    // 16-bit samples as little-endian bytes.
    static std::string pcm16(const std::vector<std::int16_t>& samples) {
        std::string s;
        for (std::int16_t v : samples) put16(s, std::uint16_t(v));
        return s;
    }

    std::string build() const {
        std::string fmt;
        put16(fmt, format);
        put16(fmt, channels);
        put32(fmt, sampleRate);
        // 2 channels of 16 bits give 4, and at 8000 Hz a byte rate of 32000.
        int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        put32(fmt, sampleRate * std::uint32_t(align));
        put16(fmt, std::uint16_t(align));
        put16(fmt, bits);
        // Counts the bytes after these first 18, so 40 gives 22.
        if (fmtSize >= 18) put16(fmt, std::uint16_t(fmtSize - 18));
        if (fmtSize >= 40) {
            put16(fmt, bits);
            put32(fmt, 0);
            put16(fmt, subFormat);
            // The explicit length keeps the zero bytes; as a plain C string the literal would end
            // at once.
            fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        // Cuts as well as pads, so a fmtSize below 16 gives a chunk with its last fields missing.
        fmt.resize(fmtSize, '\0');
        std::string body = "WAVE";
        for (const auto& [id, content] : before) body += chunk(id, content);
        std::string fmtChunk = chunk("fmt ", fmt);
        std::string dataChunk = chunk("data", data, dataSize);
        body += dataFirst ? dataChunk + fmtChunk : fmtChunk + dataChunk;
        std::string out = "RIFF";
        // Covers "WAVE" and the chunks, but not the 8 bytes of "RIFF" and this field.
        put32(out, std::uint32_t(riffSize < 0 ? body.size() : std::uint64_t(riffSize)));
        return out + body;
    }
};

}  // namespace test
