/*
 * Keeps class registrations in a text file with one line per class: five tab-separated fields
 * after a '#' header line. registerClass and unregisterClass hold an exclusive lock on a sibling
 * ".lock" file while they read every line, drop those whose first field is the class id, and write
 * the rest back. The rewrite goes to a temporary file in the same directory, which is synced and
 * renamed over the store, so the store is replaced whole. findClass reads without the lock and
 * parses the first matching line.
 */
#include "keeperpage/store/registration_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace keeper {
namespace {

constexpr char kSeparator = '\t';
constexpr const char* kHeader =
    "# keeperpage registration store: class id, program id, type library, default interface, "
    "library path (tab separated)";

// A field must not break the line format.
bool validField(std::string_view field) {
    // Empty fields are refused too, so every stored line splits into five nonempty fields.
    return !field.empty() && std::none_of(field.begin(), field.end(), [](char c) {
        return c == kSeparator || c == '\n' || c == '\r' || c == '\0';
    });
}

// n tabs always give n + 1 fields: "a\t\tb" gives "a", "" and "b", and a trailing tab gives an
// empty last field, since substr with npos takes the rest.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto end = line.find(kSeparator, start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string::npos) {
            return fields;
        }
        start = end + 1;
    }
}

std::optional<Registration> parseLine(const std::string& line) {
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const auto fields = splitFields(line);
    // A line with the wrong field count or any empty or bad field is treated as no registration.
    if (fields.size() != 5 ||
        !std::all_of(fields.begin(), fields.end(), [](const auto& f) { return validField(f); })) {
        return std::nullopt;
    }
    return Registration{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

bool lineHasClass(const std::string& line, std::string_view classId) {
    if (line.empty() || line.front() == '#') {
        return false;
    }
    // A line without a tab compares as a whole. compare matches only an equal first field, so
    // "{a}" does not match a line starting "{ab}".
    return line.compare(0, line.find(kSeparator), classId) == 0;
}

// Holds an exclusive lock on "<store>.lock" for the life of the object.
class StoreLock {
  public:
    explicit StoreLock(const std::filesystem::path& store)
        : fd_(::open((store.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    [[nodiscard]] bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Reads all lines; a missing store reads as empty. Returns nullopt on a read error.
std::optional<std::vector<std::string>> readLines(const std::filesystem::path& store) {
    std::vector<std::string> lines;
    std::ifstream in(store);
    if (!in) {
        std::error_code ec;
        // Only a store confirmed missing reads as empty; one that exists but cannot be opened, or
        // whose existence cannot be checked, is an error.
        if (std::filesystem::exists(store, ec) || ec) {
            return std::nullopt;
        }
        return lines;
    }
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    // Reaching end of file sets failbit and eofbit, which is normal; only badbit means a read
    // error.
    if (in.bad()) {
        return std::nullopt;
    }
    return lines;
}

// Writes the lines to a temporary file next to the store and renames it over the store.
bool replaceStore(const std::filesystem::path& store, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    // mkstemp fills in the X's, and keeping the file beside the store keeps the rename within one
    // filesystem.
    std::string tmp = store.string() + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp creates the file with mode 0600, so the mode is widened before the file replaces the
    // store.
    bool ok = ::fchmod(fd, 0644) == 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // Short writes continue from the written offset; zero or an error stops the loop.
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // The data reaches disk before the rename makes it the store.
    ok = ok && ::fsync(fd) == 0;
    // close is evaluated first, so the descriptor is closed even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), store.c_str()) == 0;
    // On any failure the temporary file is removed and the old store is left as it was.
    if (!ok) {
        ::unlink(tmp.c_str());
    }
    return ok;
}

}  // namespace

std::string guidText(const com::Guid& guid) {
    std::array<char, 40> buffer{};
    // Lower-case hex in braces makes 38 characters plus the terminator, within the 40-byte buffer.
    std::snprintf(buffer.data(), buffer.size(),
                  "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", guid.data1, guid.data2,
                  guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                  guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return buffer.data();
}

StoreResult registerClass(const std::filesystem::path& store, const Registration& entry) {
    if (!validField(entry.classId) || !validField(entry.progId) || !validField(entry.typeLibrary) ||
        !validField(entry.defaultInterface) || !validField(entry.libraryPath)) {
        return StoreResult::InvalidEntry;
    }
    std::error_code ec;
    if (store.has_parent_path()) {
        // A failure here is not checked directly; it shows up as the lock file failing to open,
        // which gives IoError.
        std::filesystem::create_directories(store.parent_path(), ec);
    }
    const StoreLock lock(store);
    if (!lock.held()) {
        return StoreResult::IoError;
    }
    auto lines = readLines(store);
    if (!lines) {
        return StoreResult::IoError;
    }
    // Removing earlier lines for the class first makes re-registration replace the entry instead
    // of duplicating it.
    std::erase_if(*lines,
                  [&](const std::string& line) { return lineHasClass(line, entry.classId); });
    // The header is added only when nothing remains, such as for a new or missing store.
    if (lines->empty()) {
        lines->emplace_back(kHeader);
    }
    lines->push_back(entry.classId + kSeparator + entry.progId + kSeparator + entry.typeLibrary +
                     kSeparator + entry.defaultInterface + kSeparator + entry.libraryPath);
    return replaceStore(store, *lines) ? StoreResult::Ok : StoreResult::IoError;
}

StoreResult unregisterClass(const std::filesystem::path& store, std::string_view classId) {
    std::error_code ec;
    // A missing store means nothing to remove, so this returns Ok without creating the lock file.
    if (!std::filesystem::exists(store, ec)) {
        return ec ? StoreResult::IoError : StoreResult::Ok;
    }
    const StoreLock lock(store);
    if (!lock.held()) {
        return StoreResult::IoError;
    }
    auto lines = readLines(store);
    if (!lines) {
        return StoreResult::IoError;
    }
    const auto removed =
        std::erase_if(*lines, [&](const std::string& line) { return lineHasClass(line, classId); });
    // Nothing matched, so the file is not rewritten.
    if (removed == 0) {
        return StoreResult::Ok;
    }
    return replaceStore(store, *lines) ? StoreResult::Ok : StoreResult::IoError;
}

std::optional<Registration> findClass(const std::filesystem::path& store,
                                      std::string_view classId) {
    // No lock is taken. Because the store is only ever replaced by rename, a reader sees the whole
    // old file or the whole new one.
    const auto lines = readLines(store);
    if (!lines) {
        return std::nullopt;
    }
    for (const auto& line : *lines) {
        if (lineHasClass(line, classId)) {
            // Only the first matching line is used; if it is malformed, the result is nullopt
            // without looking further.
            return parseLine(line);
        }
    }
    return std::nullopt;
}

}  // namespace keeper
