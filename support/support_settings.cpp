#include "support/support_settings.h"

#include <fstream>
#include <sstream>

#include "support/mail_address.h"

namespace rp {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool isHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// "scheme://host[:port]" with one of the given schemes; nothing after the authority.
bool isServerAddress(std::string_view value, std::initializer_list<std::string_view> schemes) {
    std::string_view rest;
    bool schemeOk = false;
    for (std::string_view scheme : schemes) {
        if (value.substr(0, scheme.size()) == scheme) {
            rest = value.substr(scheme.size());
            schemeOk = true;
            break;
        }
    }
    if (!schemeOk) {
        return false;
    }
    const auto colon = rest.find(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        if (!isHostChar(c)) {
            return false;
        }
    }
    if (colon != std::string_view::npos) {
        const std::string_view port = rest.substr(colon + 1);
        if (port.empty() || port.size() > 5) {
            return false;
        }
        for (char c : port) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
    }
    return true;
}

std::string stripTrailingSlashes(std::string_view value) {
    while (!value.empty() && value.back() == '/') {
        value.remove_suffix(1);
    }
    return std::string(value);
}

}  // namespace

std::string SupportSettings::supportSiteAddress() const { return supportHost + "/vlt_suppprt/"; }

std::string SupportSettings::supportPageAddress() const {
    return supportSiteAddress() + "index.htm";
}

std::string SupportSettings::versionDocumentAddress() const {
    return supportHost + "/vlt_suppprt/zt.txt";
}

SupportSettingsLoad parseSupportSettings(std::string_view text, std::string_view sourceName) {
    SupportSettingsLoad load;
    int lineNumber = 0;
    auto problem = [&](const std::string& what) {
        load.problems.push_back(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                                what);
    };
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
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
            std::string& target = key == "support_mail_address" ? load.settings.supportMailAddress
                                                                : load.settings.manualReportAddress;
            if (checkMailAddress(value) == AddressCheck::Ok) {
                target = std::string(value);
            } else {
                problem(std::string(key) + " is not a plain mail address");
            }
        } else if (key == "mail_server") {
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SupportSettingsLoad load;
        load.problems.push_back(path + ": cannot be read");
        return load;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseSupportSettings(content.str(), path);
}

}  // namespace rp
