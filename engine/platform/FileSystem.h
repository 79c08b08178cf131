#pragma once
// The app's files: a persistent data folder that survives app updates, and whole-file reads
// and writes. Relative paths are resolved by the implementation (the working folder on the
// desktop, the run's own folder headless).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Folder for data that must survive between runs (the save file); no trailing separator.
    virtual std::string persistentDataPath() const = 0;
    virtual bool exists(const std::string& path) const = 0;  // a file or a folder
    virtual bool isDirectory(const std::string& path) const = 0;
    // The whole file as bytes; absent, with a log line, when missing, unreadable, not a
    // regular file (a FIFO or a device is refused without blocking) or larger than `maxBytes`.
    virtual std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) const = 0;
    // Replaces the file as a whole: after a failed write the old content is still there, and
    // two writers of one file (two games sharing a folder) never publish each other's bytes.
    // The folder must exist.
    virtual bool writeFile(const std::string& path, std::string_view bytes) = 0;
    // Creates the folder and any missing parents; true when it exists afterwards.
    virtual bool createDirectory(const std::string& path) = 0;
    // Deletes a file (never a folder); false when there was none.
    virtual bool deleteFile(const std::string& path) = 0;
    // Names of the entries of a folder, sorted; empty when the folder is missing.
    virtual std::vector<std::string> list(const std::string& folder) const = 0;
};

}  // namespace eng
