#pragma once
// Files the host reads (its configuration, the password hash, the page files) are opened as files
// and nothing else: without blocking, so a named pipe or a device can never hold the program up,
// and then refused unless they are regular files of a sensible size.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace keeper {

struct RegularFile {
    std::optional<std::string> text;  // nullopt on an error
    struct stat info {};
    std::string error;     // names the file as `what`, e.g. "the password file /etc/..."
    bool missing = false;  // the file does not exist
};

enum class Links { Follow, Refuse };

// Reads the whole file, at most maxBytes. `what` names the file in error texts.
[[nodiscard]] RegularFile readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                          const std::string& what, Links links = Links::Follow);

}  // namespace keeper
