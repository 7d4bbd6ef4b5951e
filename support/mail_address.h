#pragma once

#include <string_view>

namespace rp {

enum class AddressCheck {
    Ok,
    Empty,
    TooLong,      // over 254 characters, or a local part over 64
    ControlChar,  // CR, LF, NUL, tab or another control character
    NotAscii,     // full-width characters and other non-ASCII text
    Whitespace,   // a blank anywhere
    SpecialChar,  // angle brackets, comma, semicolon, quotes, brackets ...: lists and display names
    NotOneAt,     // no "@", or more than one
    BadLocalPart,  // empty, or dots at an end or doubled
    BadDomain,     // empty, no dot, or a label that is empty or badly formed
};

// Decides whether `address` is one plain mail address (local@domain, printable ASCII, no display
// name, no list). Addresses go into SMTP commands and mail headers, so anything that could end a
// line or add a second address is refused here, before any connection is made.
[[nodiscard]] AddressCheck checkMailAddress(std::string_view address);

}  // namespace rp
