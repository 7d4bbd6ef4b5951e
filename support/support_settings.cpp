/*
 * Reads support.conf into SupportSettings. The file is read with a size cap and split into lines;
 * each line is trimmed and split at its first "=", and the value for each known key is checked
 * before it is stored. A problem is recorded with the source name and line number, that line is
 * skipped and parsing goes on, so one bad line does not hide the others. The address helpers join
 * supportHost with fixed paths.
 */
#include "support/support_settings.h"

#include "platform/regular_file.h"
#include "support/mail_address.h"

namespace rp {
namespace {

// Trims spaces, tabs and carriage returns, so files with CRLF line ends parse like files with LF
// line ends.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool isLabelChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A DNS host name: at most 253 characters in dot-separated labels of 1 to 63 letters, digits and
// hyphens.
bool isHostName(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostNameLength) {
        return false;
    }
    std::size_t start = 0;
    // Each pass takes the text up to the next dot; after the last label, start moves past the end
    // and the loop stops. A leading, trailing or doubled dot yields an empty label and fails.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        if (dot == std::string_view::npos) {
            dot = host.size();
        }
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxHostLabelLength) {
            return false;
        }
        for (char c : label) {
            if (!isLabelChar(c)) {
                return false;
            }
        }
        start = dot + 1;
    }
    return true;
}

// A TCP port 1..65535 in decimal digits.
bool isPort(std::string_view port) {
    // Allowing at most five digits keeps the value at or below 99999, so it cannot overflow; "0"
    // is rejected, and leading zeros are allowed, so "080" is 80.
    if (port.empty() || port.size() > 5) {
        return false;
    }
    unsigned value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

// "scheme://host[:port]" with one of the given schemes; nothing after the authority.
bool isServerAddress(std::string_view value, std::initializer_list<std::string_view> schemes) {
    std::string_view rest;
    bool schemeOk = false;
    for (std::string_view scheme : schemes) {
        // The first scheme that prefixes the value wins, and the comparison is case-sensitive.
        if (value.substr(0, scheme.size()) == scheme) {
            rest = value.substr(scheme.size());
            schemeOk = true;
            break;
        }
    }
    if (!schemeOk) {
        return false;
    }
    // A host followed by a path, such as "example.com/x", fails because "/" is not a label
    // character.
    const auto colon = rest.find(':');
    return isHostName(rest.substr(0, colon)) &&
           (colon == std::string_view::npos || isPort(rest.substr(colon + 1)));
}

std::string stripTrailingSlashes(std::string_view value) {
    while (!value.empty() && value.back() == '/') {
        value.remove_suffix(1);
    }
    return std::string(value);
}

}  // namespace

// A supportHost set by parseSupportSettings has had its trailing slashes removed, so exactly one
// "/" separates the host from the path.
std::string SupportSettings::supportSiteAddress() const { return supportHost + "/vlt_suppprt/"; }

std::string SupportSettings::supportPageAddress() const {
    return supportSiteAddress() + "index.htm";
}

std::string SupportSettings::versionDocumentAddress() const {
    return supportHost + "/vlt_suppprt/zt.txt";
}

SupportSettingsLoad parseSupportSettings(std::string_view text, std::string_view sourceName) {
    SupportSettingsLoad load;
    // Editors on some desktops start UTF-8 files with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    int lineNumber = 0;
    auto problem = [&](const std::string& what) {
        load.problems.push_back(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                                what);
    };
    std::size_t pos = 0;
    // Using <= lets the last line be read even when the text has no final newline; after a final
    // newline, one extra empty line is read and skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Blank and comment lines are counted too, so the line numbers in problem messages match
        // the lines of the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first "=" splits key from value, so a value may itself contain "=".
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem("expected 'key = value'");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (key == "support_host") {
            const std::string host = stripTrailingSlashes(value);
            if (isServerAddress(host, {"http://", "https://"})) {
                load.settings.supportHost = host;
            } else {
                problem("support_host must be http(s)://host[:port]");
            }
        } else if (key == "support_mail_address" || key == "manual_report_address") {
            // A later valid line for the same key replaces an earlier one; a later invalid line
            // leaves the earlier value in place.
            std::string& target = key == "support_mail_address" ? load.settings.supportMailAddress
                                                                : load.settings.manualReportAddress;
            if (checkMailAddress(value) == AddressCheck::Ok) {
                target = std::string(value);
            } else {
                problem(std::string(key) + " is not a plain mail address");
            }
        } else if (key == "mail_server") {
            // Unlike support_host, this value keeps any trailing slash, so a value ending in "/"
            // fails the check.
            if (isServerAddress(value, {"smtp://", "smtps://"})) {
                load.settings.mailServer = std::string(value);
            } else {
                problem("mail_server must be smtp://host[:port] or smtps://host[:port]");
            }
        } else {
            problem("unknown key '" + std::string(key) + "'");
        }
    }
    return load;
}

SupportSettingsLoad loadSupportSettings(const std::string& path) {
    const FileRead file = readRegularFile(path, kMaxSupportSettingsBytes);
    // Any read failure becomes a single problem with default settings, and nothing is parsed.
    if (file.status != FileReadStatus::Ok) {
        SupportSettingsLoad load;
        load.problems.push_back(path + ": " + std::string(describe(file.status)));
        return load;
    }
    return parseSupportSettings(file.bytes, path);
}

}  // namespace rp
