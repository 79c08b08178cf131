/*
 * Reads a whole file into memory, checking type and size on the open descriptor first. A refusal
 * fills `why`, worded with the help of the two describe functions, and returns nothing. The
 * contents buffer is allocated only once both checks have passed.
 */
#include "engine/resources/AssetFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// Exact below 1 MB, then rounded to one decimal: 13107200 gives "12.5 MB".
std::string describeSize(std::size_t bytes) {
    if (bytes < 1024 * 1024) return std::to_string(bytes) + " bytes";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return buf;
}

std::string describeFileType(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISREG(mode)) return "a regular file";
    return "something other than a file";
}

std::optional<std::string> readRegularFile(const std::string& file, std::size_t maxBytes, std::string& why) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot read the file (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = describeFileType(unsigned(st.st_mode)) + ", not a regular file; refused";
        return std::nullopt;
    }
    const auto size = std::size_t(st.st_size);
    if (st.st_size < 0 || size > maxBytes) {
        std::string have = describeSize(size), limit = describeSize(maxBytes);
        // Rounding can make both sizes read alike: 16777217 against a limit of 16777216 gives
        // "16.0 MB" twice, so exact byte counts replace them.
        if (have == limit) have = std::to_string(size) + " bytes", limit = std::to_string(maxBytes) + " bytes";
        why = have + ", more than the " + limit + " such a file may have; refused";
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::size_t got = 0;
    // A read may return fewer bytes than asked, hence the loop. An empty file skips it and yields
    // an empty string, not an absent one.
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot read the file (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while being read
        got += std::size_t(n);
    }
    // Drops the unfilled zero bytes when the file shrank.
    bytes.resize(got);
    return bytes;
}

}  // namespace eng
