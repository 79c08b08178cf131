#pragma once
// Reads a whole asset file, safely: only regular files are opened (a FIFO, a device or a
// folder standing in for an asset is refused without blocking), and a file larger than the
// reader's limit is refused before anything is read, so no file can hang the game or claim
// its memory.
//
//   std::string why;
//   auto bytes = readAssetFile(file, kMaxJsonFileBytes, why);
//   if (!bytes) log::error(file + ": " + why);
#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// Limits per kind of file, each far above anything the game ships.
inline constexpr std::size_t kMaxJsonFileBytes = 16u << 20;
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;
inline constexpr std::size_t kMaxImageFileBytes = 16u << 20;
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;
inline constexpr std::size_t kMaxFontFileBytes = 64u << 20;

// The file's bytes; absent with `why` set ("not a regular file", "cannot open: ...",
// "12.5 MB, more than the 4 MB allowed") when it cannot be had.
std::optional<std::string> readAssetFile(const std::string& file, std::size_t maxBytes, std::string& why);

// "12.5 MB", "800 bytes": a size for messages.
std::string describeSize(std::size_t bytes);

}  // namespace eng
