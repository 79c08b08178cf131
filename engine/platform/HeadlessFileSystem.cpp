/*
 * Supplies the folder that DiskFileSystem resolves paths against, creating a temporary one when
 * first asked. The owned_ flag is set only for a folder created here, and it alone lets the
 * destructor delete.
 */
#include "engine/platform/HeadlessFileSystem.h"

#include <atomic>
#include <chrono>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

HeadlessFileSystem::HeadlessFileSystem(fs::path folder) : folder_(std::move(folder)) {}

HeadlessFileSystem::~HeadlessFileSystem() {
    if (!owned_) return;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    if (ec) log::warning("could not remove the temporary folder " + folder_.string() + ": " + ec.message());
}

const fs::path& HeadlessFileSystem::folder() const {
    if (!folder_.empty()) return folder_;
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Process id, counter and clock digits keep concurrent runs apart; a stamp of 1234567890
        // contributes 567890.
        fs::path candidate = base / ("petalway-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                                     "-" + std::to_string(stamp % 1000000));
        // False without an error when the name is already taken, so the next attempt uses a new
        // counter value.
        if (fs::create_directory(candidate, ec)) {
            folder_ = candidate;
            owned_ = true;
            return folder_;
        }
    }
    log::error("cannot create a temporary folder under " + base.string() + ": " + ec.message());
    folder_ = base;  // still usable for reads; never removed
    return folder_;
}

}  // namespace eng
