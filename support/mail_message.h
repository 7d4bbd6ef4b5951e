#pragma once

// The text of a plain-text mail as it goes over SMTP: headers, a blank line, the body in base64.
// Base64 keeps every line short and free of leading dots whatever the user typed.

#include <ctime>
#include <string>
#include <string_view>

namespace rp {

struct MailMessageParts {
    std::string from;      // one plain address (checked by the caller)
    std::string to;        // one plain address (checked by the caller)
    std::string subject;   // UTF-8; encoded when not plain ASCII
    std::string body;      // UTF-8; "\n" or "\r\n" line breaks
    std::time_t date = 0;  // sent as UTC
    std::string uniqueId;  // left part of the Message-ID: letters, digits, dots
};

// Returns the whole message with CRLF line ends.
[[nodiscard]] std::string buildMailMessage(const MailMessageParts& parts);

// Returns `bytes` in base64 with CRLF after every 76 characters.
[[nodiscard]] std::string base64Lines(std::string_view bytes);

// Returns `text` with every line break made CRLF (a lone CR or LF counts as one).
[[nodiscard]] std::string canonicalLineBreaks(std::string_view text);

// Returns the subject as a header value: as it is when plain printable ASCII, otherwise as
// RFC 2047 encoded words ("=?UTF-8?B?...?=") that split only between characters.
[[nodiscard]] std::string encodeSubject(std::string_view subject);

// Returns the date in RFC 5322 form, in UTC ("Tue, 15 Dec 2026 09:30:00 +0000").
[[nodiscard]] std::string mailDate(std::time_t when);

}  // namespace rp
