/*
 * Puts a text behind its byte length and takes it out again, refusing input that was cut short.
 */
#include "app/SaveFileFormat.h"

#include <cstdint>

namespace Qos::SaveFileFormat {

namespace {
constexpr int kMaxPrefixBytes = 5;
}

std::string Encode(std::string_view text) {
    std::string out;
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // The body runs at least once, so an empty text still gets a length byte of 0. A length of 300
    // becomes 0xAC 0x02.
    do {
        std::uint8_t byte = length & 0x7f;
        length >>= 7;
        if (length != 0) byte |= 0x80;
        out.push_back(static_cast<char>(byte));
    } while (length != 0);
    out.append(text);
    return out;
}

std::optional<std::string> Decode(std::string_view bytes) {
    std::uint64_t length = 0;
    std::size_t pos = 0;
    for (;;) {
        if (pos >= bytes.size() || pos >= kMaxPrefixBytes) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(bytes[pos]);
        length |= std::uint64_t(byte & 0x7f) << (7 * pos);
        ++pos;
        if ((byte & 0x80) == 0) break;
    }
    // pos never exceeds bytes.size() here, so the subtraction cannot wrap, whatever length was
    // declared.
    if (length > bytes.size() - pos) return std::nullopt;
    return std::string(bytes.substr(pos, std::size_t(length)));
}

}  // namespace Qos::SaveFileFormat
