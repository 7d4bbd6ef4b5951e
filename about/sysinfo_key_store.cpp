/*
 * Reads one value from the registry-shaped key store by scanning the file line by line.
 * getKeyValue tracks whether the current section header names the wanted "root\key", and hands the
 * first matching value name to readValue. readValue trims the text, applies the length limit and
 * decodes the typed forms. Names and types compare without regard to case.
 */
#include "about/sysinfo_key_store.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace rp {

namespace {

constexpr std::size_t kValueBuffer = 1024;  // characters, the terminating NUL included

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalNoCase(s.substr(0, prefix.size()), prefix);
}

// Reads "dword:<hex>"; returns the decimal text, or nothing for a malformed number.
bool parseDword(std::string_view hex, std::string& out) {
    // At most 8 hex digits keep value * 16 + digit within 32 bits; "2a" gives 2 * 16 + 10 = 42.
    if (hex.empty() || hex.size() > 8) {
        return false;
    }
    std::uint32_t value = 0;
    for (const char c : hex) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0) {
            return false;
        }
        value = value * 16U + static_cast<std::uint32_t>(digit);
    }
    out = std::to_string(value);
    return true;
}

KeyValue readValue(std::string_view raw) {
    const std::string_view text = trim(raw);
    // A value of 1024 bytes or more gives found = false; 1023 bytes is still read.
    if (text.size() >= kValueBuffer) {
        return {};  // would not fit the query buffer: the query fails
    }
    KeyValue result{true, {}};
    // A malformed dword stays found, but with empty text.
    if (startsWithNoCase(text, "dword:")) {
        if (!parseDword(text.substr(6), result.value)) {
            result.value.clear();  // not a number: an unknown type, found but empty
        }
    } else if (startsWithNoCase(text, "hex:") || startsWithNoCase(text, "hex(")) {
        // Binary and the other typed values carry no text.
    } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        result.value = std::string(text.substr(1, text.size() - 2));
    } else {
        result.value = std::string(text);
    }
    return result;
}

}  // namespace

KeyValue getKeyValue(const std::filesystem::path& storeFile, std::string_view rootKey,
                     std::string_view keyName, std::string_view valueName) {
    std::ifstream in(storeFile, std::ios::in);
    if (!in.is_open()) {
        // A missing file looks the same as a missing key or value.
        return {};
    }
    std::string wantedKey(rootKey);
    wantedKey += '\\';
    wantedKey += keyName;
    bool inKey = false;
    std::string line;
    while (std::getline(in, line)) {
        // Dropping the trailing '\r' lets files with Windows line ends match too.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view item = trim(line);
        if (item.empty() || item.front() == ';' || item.front() == '#') {
            continue;
        }
        // Each header resets inKey, so a later header for another key stops the matching.
        if (item.front() == '[' && item.back() == ']') {
            inKey = equalNoCase(trim(item.substr(1, item.size() - 2)), wantedKey);
            continue;
        }
        const std::size_t eq = item.find('=');
        // Lines before any header, and lines without '=', are skipped.
        if (!inKey || eq == std::string_view::npos) {
            continue;
        }
        if (equalNoCase(trim(item.substr(0, eq)), valueName)) {
            // The first matching name returns at once. If that value is too long, it is not found,
            // even when a later line has the same name.
            return readValue(item.substr(eq + 1));
        }
    }
    return {};
}

}  // namespace rp
