/*
 * Builds the text of a plain-text mail: buildMailMessage writes the headers, with the subject from
 * encodeSubject and the date from mailDate, then makes the body's line breaks CRLF and
 * base64-encodes it in 76-character lines. The helpers are pure string functions with no shared
 * state; canonicalLineBreaks must run before base64Lines because the breaks end up inside the
 * encoded body.
 */
#include "support/mail_message.h"

#include <array>
#include <cstdint>

namespace rp {
namespace {

constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into a 24-bit number and emits four 6-bit indices; a last one or two bytes are
// zero-padded and marked with "==" or "=", so "M" gives "TQ==" and "Ma" gives "TWE=".
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto byteAt = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        out.push_back(kBase64[n >> 18 & 63]);
        out.push_back(kBase64[n >> 12 & 63]);
        out.push_back(kBase64[n >> 6 & 63]);
        out.push_back(kBase64[n & 63]);
    }
    if (i + 1 == bytes.size()) {
        const std::uint32_t n = byteAt(i) << 16;
        out.push_back(kBase64[n >> 18 & 63]);
        out.push_back(kBase64[n >> 12 & 63]);
        out.append("==");
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t n = byteAt(i) << 16 | byteAt(i + 1) << 8;
        out.push_back(kBase64[n >> 18 & 63]);
        out.push_back(kBase64[n >> 12 & 63]);
        out.push_back(kBase64[n >> 6 & 63]);
        out.push_back('=');
    }
    return out;
}

// Any byte outside printable ASCII, tab and every byte of UTF-8 text included, sends the subject
// to encoding; so does a length over 900, which keeps the header line under a thousand bytes.
bool isPlainHeaderText(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return text.size() <= 900;
}

// Length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so nothing is lost).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    // Leads F5 to FF count as one byte here; continuation bytes, C0 and C1 fall through to the
    // last return.
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string base64Lines(std::string_view bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    // Each line takes up to 76 characters and ends in CRLF: 57 input bytes make exactly one line,
    // and empty input gives an empty string.
    for (std::size_t i = 0; i < encoded.size(); i += 76) {
        out.append(encoded, i, 76).append("\r\n");
    }
    return out;
}

std::string canonicalLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is one break, so the LF is skipped: "a\r\nb\nc\r" becomes
        // "a\r\nb\r\nc\r\n".
        if (text[i] == '\r') {
            out.append("\r\n");
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (text[i] == '\n') {
            out.append("\r\n");
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string encodeSubject(std::string_view subject) {
    if (isPlainHeaderText(subject)) {
        return std::string(subject);
    }
    // 45 bytes of UTF-8 give 60 base64 characters: each word stays under 75 characters.
    std::string out;
    std::size_t pos = 0;
    // Each pass takes whole UTF-8 sequences up to 45 bytes, so a subject of twenty three-byte
    // characters gives one word of fifteen characters and one of five.
    while (pos < subject.size()) {
        std::size_t end = pos;
        while (end < subject.size()) {
            const std::size_t len = sequenceLength(static_cast<unsigned char>(subject[end]));
            if (end + len - pos > 45) {
                break;
            }
            end += len;
        }
        if (end == pos) {
            end = subject.size() < pos + 4 ? subject.size() : pos + 4;
        }
        if (!out.empty()) {
            // CRLF and a space fold the header, so each encoded word after the first starts a
            // continuation line.
            out.append("\r\n ");
        }
        out.append("=?UTF-8?B?").append(base64(subject.substr(pos, end - pos))).append("?=");
        pos = end;
    }
    return out;
}

std::string mailDate(std::time_t when) {
    static constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> kMonths{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&when, &utc);
    // Hours, minutes and seconds get two digits but the day of the month does not: hour 9 prints
    // as "09", day 5 as "5".
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::string(kDays[static_cast<std::size_t>(utc.tm_wday)]) + ", " +
           std::to_string(utc.tm_mday) + " " +
           std::string(kMonths[static_cast<std::size_t>(utc.tm_mon)]) + " " +
           std::to_string(utc.tm_year + 1900) + " " + two(utc.tm_hour) + ":" + two(utc.tm_min) +
           ":" + two(utc.tm_sec) + " +0000";
}

std::string buildMailMessage(const MailMessageParts& parts) {
    // The Message-ID takes the domain after the sender's last at sign, or localhost when there is
    // none.
    const auto at = parts.from.rfind('@');
    const std::string domain =
        at == std::string::npos ? std::string("localhost") : parts.from.substr(at + 1);
    std::string message;
    message.append("Date: ").append(mailDate(parts.date)).append("\r\n");
    message.append("Message-ID: <")
        .append(parts.uniqueId)
        .append("@")
        .append(domain)
        .append(">\r\n");
    message.append("From: <").append(parts.from).append(">\r\n");
    message.append("To: <").append(parts.to).append(">\r\n");
    message.append("Subject: ").append(encodeSubject(parts.subject)).append("\r\n");
    message.append("MIME-Version: 1.0\r\n");
    message.append("Content-Type: text/plain; charset=UTF-8\r\n");
    message.append("Content-Transfer-Encoding: base64\r\n");
    message.append("\r\n");
    message.append(base64Lines(canonicalLineBreaks(parts.body)));
    return message;
}

}  // namespace rp
