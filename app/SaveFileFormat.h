#pragma once
// The bytes of a save file: the record's compact JSON text behind its length in bytes, as an
// unsigned LEB128 number (7 bits per byte, least significant group first, the high bit set
// on every byte but the last; 1 to 5 bytes).
#include <optional>
#include <string>
#include <string_view>

namespace Qos::SaveFileFormat {

// Length prefix + text.
std::string Encode(std::string_view text);
// The text, or absent when the bytes are too short for their prefix or for the length it
// declares, or the prefix runs past 5 bytes. Bytes after the declared length are ignored.
std::optional<std::string> Decode(std::string_view bytes);

}  // namespace Qos::SaveFileFormat
