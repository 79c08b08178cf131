/*
 * Carries out the FileSystem operations on the real disk, passing every caller's path through
 * resolve first. Failures come back as false, an absent value or a shorter list, and reads, writes
 * and folder creation also log the reason. Writing is the delicate part: temporary file, flush,
 * sync, close, rename and folder sync must happen in that order.
 */
#include "engine/platform/DiskFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string describe(int err) { return std::strerror(err); }

// Best effort: a folder that cannot be opened or synced does not turn a finished write into a
// failure.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

DiskFileSystem::DiskFileSystem(fs::path dataFolder, fs::path baseFolder)
    : dataFolder_(std::move(dataFolder)), baseFolder_(std::move(baseFolder)) {}

// With base "/data", "a/b" becomes "/data/a/b". The base comes from the virtual baseFolder(),
// which may create the folder; an absolute path returns before asking for it.
fs::path DiskFileSystem::resolve(const std::string& path) const {
    fs::path p(path);
    if (p.is_absolute() || baseFolder().empty()) return p;
    return baseFolder() / p;
}

// Trailing slashes go, but a lone "/" stays, as it is the root.
std::string DiskFileSystem::persistentDataPath() const {
    std::string s = dataFolder().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

bool DiskFileSystem::exists(const std::string& path) const {
    std::error_code ec;
    return fs::exists(resolve(path), ec);
}

bool DiskFileSystem::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(resolve(path), ec);
}

std::optional<std::string> DiskFileSystem::readFile(const std::string& path) const {
    fs::path file = resolve(path);
    std::error_code ec;
    // On Linux fopen can open a folder for reading and only the read fails, so folders are caught
    // here.
    if (fs::is_directory(file, ec)) {
        log::error("cannot read " + file.string() + ": it is a folder");
        return std::nullopt;
    }
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        log::error("cannot read " + file.string() + ": " + describe(errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart. An empty file thus
    // gives an empty string, not an absent value.
    bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    int err = errno;
    std::fclose(f);
    if (failed) {
        log::error("cannot read " + file.string() + ": " + describe(err));
        return std::nullopt;
    }
    return bytes;
}

bool DiskFileSystem::writeFile(const std::string& path, std::string_view bytes) {
    fs::path file = resolve(path);
    // The temporary file stands beside the target because a rename cannot cross file systems.
    fs::path temp = file;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        log::error("cannot write " + file.string() + ": " + describe(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    // The data must be on the disk before the rename makes it the file.
    ok = ok && ::fsync(::fileno(f)) == 0;
    // Keeps the reason of the first failed step; fclose may overwrite errno.
    int err = errno;
    // Closing can report a late write error, so it must succeed before the rename.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    // The rename itself is only lasting once the folder's entry is on the disk too.
    if (ok && !ec) syncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    // ec holds a failed rename and err an earlier failure. Either way the target was not replaced,
    // and the temporary file is removed.
    if (!ok || ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        log::error("cannot write " + file.string() + ": " + (ec ? ec.message() : describe(err)) +
                   " (the old file is kept)");
        return false;
    }
    return true;
}

bool DiskFileSystem::createDirectory(const std::string& path) {
    fs::path folder = resolve(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Judged by the result, since create_directories also returns false for a folder that already
    // existed.
    if (fs::is_directory(folder)) return true;
    log::error("cannot create the folder " + folder.string() + ": " +
               (ec ? ec.message() : std::string("a file stands there")));
    return false;
}

bool DiskFileSystem::deleteFile(const std::string& path) {
    fs::path file = resolve(path);
    std::error_code ec;
    // The link itself is examined, not its target: a link to a folder is deleted as a link, and a
    // dangling one can be deleted too.
    auto status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        log::error("not deleting " + file.string() + ": it is a folder");
        return false;
    }
    if (!fs::remove(file, ec)) {
        log::error("cannot delete " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> DiskFileSystem::list(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the loop and keeps the names found so far. Subfolders are listed as well.
    for (fs::directory_iterator it(resolve(path), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // The disk returns entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
