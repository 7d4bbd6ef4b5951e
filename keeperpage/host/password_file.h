#pragma once
// The administrator password lives only as a salted argon2id hash (libsodium crypto_pwhash_str,
// interactive limits) in a file that only its owner may read or write.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keeper {

// The longest password accepted, in bytes; the page's box takes no more characters than this.
inline constexpr std::size_t kMaxPasswordBytes = 1024;

struct PasswordHashLoad {
    std::optional<std::string> hash;  // nullopt on an error
    std::string error;
};

// Work a stored hash may ask of each check, at most: memory in KiB, passes and lanes. The
// interactive limits set-password uses are 64 MiB and 2 passes.
inline constexpr unsigned long kMaxHashMemoryKiB = 256UL * 1024;
inline constexpr unsigned long kMaxHashPasses = 8;

// Reads and checks the hash file: a regular file (never a link, pipe, device or folder), owned by
// root or by the user the host runs as, holding one argon2id hash whose settings stay within the
// limits above. Unless the file lies in trustedDirectory (a directory the service manager keeps
// private, e.g. its credentials directory), it must not be readable or writable by group or
// others.
[[nodiscard]] PasswordHashLoad loadPasswordHash(const std::filesystem::path& file,
                                                const std::filesystem::path& trustedDirectory = {});

// Hashes the password and replaces the file with the hash, mode 0600. Missing folders are made,
// 0755, and the file's own folder 0700, whatever the umask. Returns an error text, empty on
// success.
[[nodiscard]] std::string storePasswordHash(const std::filesystem::path& file,
                                            const std::string& password);

// Why a new password cannot be used (empty, too long, not UTF-8, or holding a control character
// such as a NUL or a tab, which the page cannot send); empty when it can.
[[nodiscard]] std::string checkNewPassword(std::string_view password);

struct PasswordInput {
    std::optional<std::string> password;  // nullopt when none was given
    std::string error;
};

// Reads a new password from a terminal: prompts on `prompts`, turns echo off while typing, asks
// twice and compares. The line end is not part of the password; nothing else is removed.
[[nodiscard]] PasswordInput readPasswordFromTerminal(int terminal, std::FILE* prompts);

// Reads the first line of a stream (standard input) as the new password, without its line end.
[[nodiscard]] PasswordInput readPasswordFromStream(std::FILE* in);

// Erases a string's characters before it is freed.
void wipe(std::string& secret);

}  // namespace keeper
