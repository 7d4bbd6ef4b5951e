/*
 * Reads a whole file into memory only when it is a regular file within a byte limit. Otherwise it
 * reports why through FileReadStatus. A small owner holds the descriptor and closes it on every
 * return path. The size is checked first from fstat and again while reading, and describe() turns
 * each status into a phrase.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rp {
namespace {

// Owns one descriptor and closes it when destroyed, leaving the negative value of a failed open
// alone; copying is deleted so it is closed once.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead result;
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // Every open failure, permission denied included, is reported as Missing.
    if (fd.get() < 0) {
        result.status = FileReadStatus::Missing;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = FileReadStatus::Unreadable;
        return result;
    }
    // Tested on the open descriptor, so the type checked is that of the file actually read;
    // directories, pipes and devices stop here.
    if (!S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::NotARegularFile;
        return result;
    }
    // A file of exactly maxBytes passes, and one byte more is TooLarge.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // The limit holds even for a file that grows while it is read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        // A read interrupted by a signal is retried, not reported as a failure.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.status = FileReadStatus::Unreadable;
            return result;
        }
        if (n == 0) {
            break;
        }
        // With maxBytes 20000, a first chunk of 16384 bytes passes. A second chunk of 4000 would
        // make 20384, so the read ends as TooLarge and returns no bytes.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result.status = FileReadStatus::TooLarge;
            return result;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    result.status = FileReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

// Each phrase reads as a predicate of a file; a value outside the enumerators falls back to
// "cannot be read".
std::string_view describe(FileReadStatus status) {
    switch (status) {
        case FileReadStatus::Ok:
            return "read";
        case FileReadStatus::Missing:
            return "cannot be opened";
        case FileReadStatus::NotARegularFile:
            return "is not a regular file";
        case FileReadStatus::TooLarge:
            return "is too large";
        case FileReadStatus::Unreadable:
            return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace rp
