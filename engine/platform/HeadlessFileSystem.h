#pragma once
// Files of a headless run. Without a folder of its own it makes a fresh temporary folder on
// first use and removes it with everything in it when it goes; given a folder (a test's), it
// uses that one and leaves it alone. The persistent data folder and relative paths both
// point into that folder, so a run never writes beside the working folder.
#include "engine/platform/DiskFileSystem.h"

namespace eng {

class HeadlessFileSystem : public DiskFileSystem {
public:
    HeadlessFileSystem() = default;
    explicit HeadlessFileSystem(std::filesystem::path folder);
    ~HeadlessFileSystem() override;
    HeadlessFileSystem(const HeadlessFileSystem&) = delete;
    HeadlessFileSystem& operator=(const HeadlessFileSystem&) = delete;

    // The folder in use (made now if it is the temporary one).
    const std::filesystem::path& folder() const;
    bool ownsFolder() const { return owned_; }

protected:
    const std::filesystem::path& dataFolder() const override { return folder(); }
    const std::filesystem::path& baseFolder() const override { return folder(); }

private:
    mutable std::filesystem::path folder_;
    mutable bool owned_ = false;
};

}  // namespace eng
