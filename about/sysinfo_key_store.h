#pragma once

// A read-only key/value file in the shape of the system registry (root keys, keys, typed values),
// for platforms without a registry.
// Only the About window's system-information lookup reads it.
//
// Format (UTF-8 text, one item per line, like a .reg export without the escapes):
//
//   ; Where the system information tool lives.
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//   PATH=/usr/bin/hardinfo
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools Location]
//   MSINFO=/opt/msinfo
//
// - "[ROOT\key\path]" starts a key; root, key and value names compare without regard to case.
// - "name=value" is a value of the key above it; blanks around name and value are dropped.
// - A value is text (type 1), or "text" in double quotes to keep blanks at its ends, or
//   dword:<1 to 8 hex digits> (type 4, read as the unsigned number in decimal: dword:0000002a is
//   "42"), or hex:... / hex(n):... (another type: found, but its text is empty).
// - Blank lines and lines starting with ";" or "#" are ignored; the first equal name wins.
// - Like the registry's 1024-character buffer, a value of more than 1023 bytes is not read.

#include <filesystem>
#include <string>
#include <string_view>

namespace rp {

inline constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";

struct KeyValue {
    bool found = false;
    std::string value;
};

// Looks a value up in the key store file, opened for reading only. Returns found = false with an
// empty value when the file, the key or the value is missing, or the value is too long.
[[nodiscard]] KeyValue getKeyValue(const std::filesystem::path& storeFile, std::string_view rootKey,
                                   std::string_view keyName, std::string_view valueName);

}  // namespace rp
