#include "engine/platform/DiskFileSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/resources/AssetFile.h"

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

std::optional<std::string> DiskFileSystem::readFile(const std::string& path, std::size_t maxBytes) const {
    const fs::path file = resolve(path);
    std::string why;
    std::optional<std::string> bytes = readRegularFile(file.string(), maxBytes, why);
    if (!bytes) log::error("cannot read " + file.string() + ": " + why);
    return bytes;
}

namespace {

// No writer keeps its temporary this long between its open and its rename.
constexpr std::time_t kStaleTemporarySeconds = 10 * 60;

fs::path temporaryFor(const fs::path& file) {
    static std::atomic<unsigned> count{0};
    fs::path temp = file;
    temp += "." + std::to_string(long(::getpid())) + "-" + std::to_string(++count) + ".tmp";
    return temp;
}

// Writes all of `bytes` to a new file at `temp` and puts them on the disk; errno on failure.
int writeNewFile(const fs::path& temp, std::string_view bytes) {
    // O_EXCL: the name is this writer's alone; never write into a file someone else made.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    // The data must be on the disk before the rename makes it the file.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// Writes `bytes` to a fresh temporary of `file` (`temp`); errno on failure. A name already
// taken (left by an earlier process that had this process id) is passed over.
int writeTemporary(const fs::path& file, std::string_view bytes, fs::path& temp) {
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
        temp = temporaryFor(file);
        err = writeNewFile(temp, bytes);
    }
    return err;
}

// The writer's process id in a temporary's name ("<file>.<pid>-<n>.tmp"), 0 for the old
// shared name "<file>.tmp", -1 when `name` is no temporary of `file`.
long temporaryWriter(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".", suffix = ".tmp";
    if (name == file + suffix) return 0;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() || dash > 10) return -1;
    long pid = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i == dash) continue;
        if (middle[i] < '0' || middle[i] > '9') return -1;
        if (i < dash) pid = pid * 10 + (middle[i] - '0');
    }
    return pid > 0 ? pid : -1;
}

// Removes the temporaries of `file` that no live writer will rename any more: their writer's
// process is gone, or they have not been written to for minutes.
void removeStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const long pid = temporaryWriter(entry, name);
        if (pid < 0 || pid == long(::getpid())) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const bool writerGone = pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        const bool old = now - st.st_mtime > kStaleTemporarySeconds;
        if (!writerGone && !old) continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored))
            log::info("removed " + it->path().string() + ", left by an earlier save that did not finish");
    }
}

}  // namespace

bool DiskFileSystem::writeFile(const std::string& path, std::string_view bytes) {
    const fs::path file = resolve(path);
    std::error_code ec;
    const bool hadFile = fs::exists(fs::symlink_status(file, ec));
    removeStaleTemporaries(file);
    fs::path temp;
    const int err = writeTemporary(file, bytes, temp);
    if (err == 0) fs::rename(temp, file, ec);
    // The rename itself is only lasting once the folder's entry is on the disk too.
    if (err == 0 && !ec) {
        syncFolder(file.parent_path().empty() ? fs::path(".") : file.parent_path());
        return true;
    }
    std::error_code ignored;
    if (err != EEXIST) fs::remove(temp, ignored);
    log::error("cannot write " + file.string() + ": " + (err ? describe(err) : ec.message()) +
               (hadFile ? " (the old file is kept)" : " (there was no file before, and there is none now)"));
    return false;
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
