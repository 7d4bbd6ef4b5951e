#pragma once
// Text helpers for what the host writes into responses and its log.
#include <string>
#include <string_view>
#include <vector>

#include "keeperpage/host/page.h"

namespace keeper {

// A JSON string literal, quotes included; control and non-ASCII characters are escaped.
[[nodiscard]] std::string jsonString(std::string_view text);
// The actions as a JSON array, e.g. [{"op":"message","text":"incorrect"}].
[[nodiscard]] std::string actionsJson(const std::vector<PageAction>& actions);
// Text safe inside an HTML attribute value or element.
[[nodiscard]] std::string htmlEscape(std::string_view text);
[[nodiscard]] bool validUtf8(std::string_view text);
// Printable ASCII only (others as %XX), at most `limit` characters: for log lines.
[[nodiscard]] std::string logSafe(std::string_view text, std::size_t limit = 200);
// `s` without the blanks, tabs and carriage returns around it (header values, config lines).
[[nodiscard]] std::string_view trim(std::string_view s);
// Whether text has the shape of a page token (64 lower-case hex digits; see page_tokens.h).
[[nodiscard]] bool wellFormedToken(std::string_view text);
// Replaces every "{{name}}" of the template by its value.
[[nodiscard]] std::string fillTemplate(
    std::string_view text, const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace keeper
