#pragma once

// Reading a whole small file that must be a plain file: settings and data files of the system
// folder. A named pipe, a device or a folder in its place is refused without being read, so a
// stray one can never block the program or hand out bytes without end.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rp {

enum class FileReadStatus {
    Ok,
    Missing,          // no such file, or it cannot be opened
    NotARegularFile,  // a named pipe, a device, a socket or a folder
    TooLarge,         // larger than the limit given
    Unreadable,       // opened, but reading failed
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;  // the whole file when status is Ok
};

// Reads the file at `path` (symbolic links followed) if it is a regular file of at most
// `maxBytes`. Opening never waits for a writer and reading stops at the limit.
[[nodiscard]] FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// A short English description of a status for messages ("not a regular file").
[[nodiscard]] std::string_view describe(FileReadStatus status);

}  // namespace rp
