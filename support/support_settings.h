#pragma once

// The support endpoints: where reports are mailed, where the version document and the support
// pages live. They come from the support.conf file installed in the program's data folder (set
// when the program is configured); nothing is built into the logic.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rp {

struct SupportSettings {
    // Scheme and host of the support web site, without a trailing "/"
    // ("https://support.example.com").
    std::string supportHost;
    // Recipient of report mails, target of the "mailto:" link.
    std::string supportMailAddress;
    // Shown in the manual-mail window as the address to mail a report to by hand.
    std::string manualReportAddress;
    // The SMTP server that report mails go through: "smtp://host[:port]" (STARTTLS when offered) or
    // "smtps://host[:port]" (TLS from the start).
    std::string mailServer;

    // Returns supportHost followed by "/vlt_suppprt/".
    [[nodiscard]] std::string supportSiteAddress() const;
    // Returns the support page: supportSiteAddress() followed by "index.htm".
    [[nodiscard]] std::string supportPageAddress() const;
    // Returns the address of the published version document.
    [[nodiscard]] std::string versionDocumentAddress() const;
};

// Limits of the file and its host names (DNS: 253 characters, 63 per label).
inline constexpr std::size_t kMaxSupportSettingsBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxHostNameLength = 253;
inline constexpr std::size_t kMaxHostLabelLength = 63;

struct SupportSettingsLoad {
    SupportSettings settings;
    // One line per problem found ("support.conf:3: unknown key 'x'"); empty when all is well.
    std::vector<std::string> problems;
};

// Parses the text of a support.conf file: "key = value" lines, blank lines and lines starting
// with "#" ignored, a leading byte-order mark skipped. Keys: support_host, support_mail_address,
// manual_report_address, mail_server. A value that does not fit its key is reported and left empty,
// so that the operations using it fail visibly instead of talking to a wrong address.
[[nodiscard]] SupportSettingsLoad parseSupportSettings(std::string_view text,
                                                       std::string_view sourceName);

// Reads and parses the file at `path`; a missing, unreadable or oversized file, or one that is
// not a regular file (a named pipe is never waited for), is one problem and empty settings.
[[nodiscard]] SupportSettingsLoad loadSupportSettings(const std::string& path);

}  // namespace rp
