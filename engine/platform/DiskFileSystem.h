#pragma once
// FileSystem over the real disk (std::filesystem). Writes go to a temporary file of the
// writer's own ("<file>.<pid>-<n>.tmp") first, are flushed to the disk and replace the file by
// a rename (then the folder is synced), so a failed write, a crash or a power loss never
// leaves a half-written file behind, and two processes writing one file never rename each
// other's half-written bytes into place. Temporaries left by killed writers are removed at the
// next write of that file. Reads go through the safe reader (readRegularFile).
#include <filesystem>

#include "engine/platform/FileSystem.h"

namespace eng {

class DiskFileSystem : public FileSystem {
public:
    // `dataFolder`: the persistent data folder. `baseFolder`: where relative paths point
    // (empty: the working folder).
    explicit DiskFileSystem(std::filesystem::path dataFolder, std::filesystem::path baseFolder = {});

    std::string persistentDataPath() const override;
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes) const override;
    bool writeFile(const std::string& path, std::string_view bytes) override;
    bool createDirectory(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) const override;

    // The path as the disk sees it.
    std::filesystem::path resolve(const std::string& path) const;

protected:
    DiskFileSystem() = default;
    // Subclasses that make their folders on first use override these.
    virtual const std::filesystem::path& dataFolder() const { return dataFolder_; }
    virtual const std::filesystem::path& baseFolder() const { return baseFolder_; }

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path baseFolder_;
};

}  // namespace eng
