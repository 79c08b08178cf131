#pragma once
// Reads a whole file, safely: only regular files are opened (a FIFO, a device or a folder
// standing where a file should be is refused without blocking: the open does not wait), and a
// file larger than the caller's limit is refused before anything is read, so no file can hang
// the game or claim its memory. Assets, the save file and touch records are all read so.
//
//   std::string why;
//   auto bytes = readRegularFile(file, kMaxJsonFileBytes, why);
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

// The file's bytes; absent with `why` set ("a FIFO, not a regular file; refused", "cannot
// open the file (No such file or directory)", "12.5 MB, more than the 4 MB such a file may
// have; refused") when it cannot be had.
std::optional<std::string> readRegularFile(const std::string& file, std::size_t maxBytes, std::string& why);
// The same reader, under the name the asset loaders know it by.
inline std::optional<std::string> readAssetFile(const std::string& file, std::size_t maxBytes, std::string& why) {
    return readRegularFile(file, maxBytes, why);
}

// "a FIFO", "a folder", "a character device": what stands at a path that is not a regular
// file (from its st_mode).
std::string describeFileType(unsigned mode);

// "12.5 MB", "800 bytes": a size for messages.
std::string describeSize(std::size_t bytes);

}  // namespace eng
