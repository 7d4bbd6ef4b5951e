/*
 * Opens a path read-only without blocking, inspects the opened descriptor, refuses anything but a
 * regular file of at most maxBytes, then reads it whole. Each failure returns an error text naming
 * the file, and missing is set only for ENOENT, so callers can tell an absent file from an
 * unusable one.
 */
#include "keeperpage/host/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace keeper {
namespace {

// Other kinds get the general phrase.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

}  // namespace

RegularFile readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                            const std::string& what, Links links) {
    RegularFile out;
    const std::string named = what + " " + file.string();
    // O_NONBLOCK: opening a named pipe with no writer would wait for one forever.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    // O_NOFOLLOW refuses a link in the last component with ELOOP, given its own message; O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        out.missing = error == ENOENT;
        out.error = error == ELOOP && links == Links::Refuse
                        ? named + " is a symbolic link; give the file itself"
                        : "cannot open " + named + ": " + std::strerror(error);
        return out;
    }
    // Checks use the descriptor, so they apply to the file that is read even if the path changes
    // meanwhile.
    if (::fstat(fd, &out.info) != 0) {
        out.error = "cannot read " + named + ": " + std::strerror(errno);
        ::close(fd);
        return out;
    }
    if (!S_ISREG(out.info.st_mode)) {
        out.error = named + " is " + kindOf(out.info.st_mode) + ", not a regular file";
        ::close(fd);
        return out;
    }
    if (static_cast<std::size_t>(out.info.st_size) > maxBytes) {
        out.error = named + " is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return out;
    }
    // One byte more than allowed is read for, catching a file that grew after fstat: with maxBytes
    // 100, 101 bytes read means too large.
    std::string text(maxBytes + 1, '\0');
    std::size_t used = 0;
    while (used < text.size()) {
        const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            out.error = "cannot read " + named + ": " + std::strerror(errno);
            ::close(fd);
            return out;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (used > maxBytes) {
        out.error = named + " is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    text.resize(used);
    out.text = std::move(text);
    return out;
}

}  // namespace keeper
