#include "keeperpage/host/request_framing.h"

#include <algorithm>
#include <cstdint>

#include "keeperpage/host/web_text.h"

namespace keeper {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// A Content-Length value: decimal digits only, and small enough to mean something.
bool parseLength(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    out = 0;
    for (const char c : text) {
        out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// "METHOD target HTTP/1.x": anything else is no request, however long one waits for its end.
bool plausibleRequestLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const auto methodEnd = line.find(' ');
    const auto targetEnd = line.rfind(' ');
    if (methodEnd == 0 || methodEnd == std::string_view::npos || targetEnd <= methodEnd + 1) {
        return false;
    }
    const std::string_view method = line.substr(0, methodEnd);
    const std::string_view target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    const std::string_view version = line.substr(targetEnd + 1);
    return std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           std::all_of(target.begin(), target.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; }) &&
           (version == "HTTP/1.1" || version == "HTTP/1.0");
}

// Whether bytes without a line end yet may still become a request line: a method in capitals,
// then printable text.
bool plausibleStart(std::string_view start) {
    const auto methodEnd = std::min(start.find(' '), start.size());
    const auto printable = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f;
    };
    if (!start.empty() && start.back() == '\r') {
        start.remove_suffix(1);
    }
    return std::all_of(
               start.begin(),
               start.begin() + static_cast<std::ptrdiff_t>(std::min(methodEnd, start.size())),
               [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           std::all_of(start.begin(), start.end(), printable);
}

}  // namespace

RequestFrame frameRequest(std::string_view buffered, std::size_t maxHeadBytes,
                          std::size_t maxBodyBytes) {
    // Bytes that cannot start a request are refused at once, not when they time out.
    const auto firstLineEnd = buffered.find('\n');
    if (firstLineEnd == std::string_view::npos && !plausibleStart(buffered)) {
        return {std::min(buffered.size(), maxHeadBytes), true, true};
    }
    if (firstLineEnd != std::string_view::npos &&
        !plausibleRequestLine(buffered.substr(0, firstLineEnd))) {
        return {std::min(firstLineEnd + 1, maxHeadBytes), true, true};
    }
    // The request line may end in a bare LF; the head ends with an empty CRLF line, as the
    // request parser reads it.
    const auto blankLine = buffered.find("\n\r\n");
    if (blankLine == std::string_view::npos || blankLine + 3 > maxHeadBytes) {
        if (buffered.size() < maxHeadBytes) {
            return {};
        }
        return {maxHeadBytes, true, true};
    }
    const std::size_t headSize = blankLine + 3;
    std::string_view lines = buffered.substr(0, blankLine + 1);
    lines.remove_prefix(std::min(lines.size(), lines.find('\n') + 1));  // the request line

    int lengths = 0;
    bool lengthValid = true;
    bool chunked = false;
    std::uint64_t length = 0;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = trim(line.substr(0, colon));
        if (sameName(name, "Transfer-Encoding")) {
            chunked = true;
        } else if (sameName(name, "Content-Length")) {
            ++lengths;
            lengthValid = lengthValid && parseLength(trim(line.substr(colon + 1)), length);
        }
    }
    if (chunked || lengths > 1 || !lengthValid || length > maxBodyBytes) {
        return {headSize, true, true};
    }
    if (buffered.size() - headSize < length) {
        return {};
    }
    return {headSize + static_cast<std::size_t>(length), true, false};
}

}  // namespace keeper
