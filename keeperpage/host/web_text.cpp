/*
 * Text escaping and checking helpers. jsonString, htmlEscape and logSafe each walk the input one
 * byte at a time and append an escaped form of it. actionsJson builds its array from opName,
 * valueName and jsonString. validUtf8 decodes multi-byte sequences to check them, wellFormedToken
 * checks a fixed shape, fillTemplate substitutes placeholders, and trim narrows a view without
 * copying.
 */
#include "keeperpage/host/web_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace keeper {
namespace {

// A kind outside the five listed falls out of the switch and gives "none".
const char* opName(PageAction::Kind kind) {
    switch (kind) {
        case PageAction::Kind::Message:
            return "message";
        case PageAction::Kind::Open:
            return "open";
        case PageAction::Kind::Show:
            return "show";
        case PageAction::Kind::Hide:
            return "hide";
        case PageAction::Kind::Focus:
            return "focus";
    }
    return "none";
}

// Message puts its value under "text", Open under "address", and every other kind under "control".
const char* valueName(PageAction::Kind kind) {
    switch (kind) {
        case PageAction::Kind::Message:
            return "text";
        case PageAction::Kind::Open:
            return "address";
        default:
            return "control";
    }
}

std::string hexEscape(const char* format, unsigned value) {
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return buffer.data();
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // The unsigned copy makes bytes of 0x80 and above compare as 128 to 255, so they reach the
        // pass-through branch instead of counting as controls.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f || c == '<' || c == '>' || c == '&' || c == '\'') {
            // Also escapes what HTML would see, so the text may sit in a page as it is.
            out += hexEscape("\\u%04x", u);
        } else {
            out += c;  // UTF-8 passes through unchanged
        }
    }
    out += '"';
    return out;
}

std::string actionsJson(const std::vector<PageAction>& actions) {
    std::string out = "[";
    for (const auto& action : actions) {
        // Before the first object, out holds only "[" (size 1), so a comma goes before every
        // element but the first. An empty vector gives "[]", and Open with value "x" gives
        // {"op":"open","address":"x"}.
        if (out.size() > 1) {
            out += ',';
        }
        out += "{\"op\":";
        out += jsonString(opName(action.kind));
        out += ",";
        out += jsonString(valueName(action.kind));
        out += ":";
        out += jsonString(action.value);
        out += "}";
    }
    out += "]";
    return out;
}

// Both quote characters are escaped, so the output fits inside single- or double-quoted
// attributes.
std::string htmlEscape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Rejects bad lead bytes (including a stray continuation byte), truncated sequences,
// non-continuation bytes, overlong forms, values above U+10FFFF and surrogates.
bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = c & 0x07u;
        } else {
            return false;
        }
        // The last continuation byte is at i + extra, so it must be below size: with size 2, i 0
        // and extra 2, the check fails.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // This is the smallest code point each length may encode. C0 80 decodes to 0, which is
        // below 0x80, so that overlong form is refused.
        static constexpr std::array<unsigned, 4> smallest = {0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The limit is checked before each input byte, so "..." is added only while input remains, and an
// escape may overshoot the limit. With limit 2 and text "\n\n", the output is "%0A...".
std::string logSafe(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : text) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        // Escaping '%' as well means every '%' in the output starts an escape, so a log line can
        // be read back without ambiguity.
        if (u < 0x20 || u >= 0x7f || c == '%' || c == '"') {
            out += hexEscape("%%%02X", u);
        } else {
            out += c;
        }
    }
    return out;
}

bool wellFormedToken(std::string_view text) {
    // Exactly 64 characters, digits and lower-case a to f only; upper-case hex is refused.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Each "{{" is paired with the next "}}", and the name between them is looked up by its first
// match, so with duplicates the first pair wins. An unknown name is copied back as written, and an
// unclosed "{{" ends the scan with the rest copied. For example, "Hi {{who}}!" with who=Ann gives
// "Hi Ann!".
std::string fillTemplate(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const auto open = text.find("{{", at);
        if (open == std::string_view::npos) {
            out += text.substr(at);
            return out;
        }
        const auto close = text.find("}}", open + 2);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            return out;
        }
        out += text.substr(at, open - at);
        const auto name = text.substr(open + 2, close - open - 2);
        const auto found = std::find_if(values.begin(), values.end(),
                                        [&](const auto& value) { return value.first == name; });
        if (found != values.end()) {
            out += found->second;
        } else {
            out += text.substr(open, close + 2 - open);
        }
        // The scan resumes after the "}}", so a substituted value is never rescanned, even if it
        // contains "{{".
        at = close + 2;
    }
}

std::string_view trim(std::string_view s) {
    // Newlines are not blanks here; the result views the caller's storage.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace keeper
