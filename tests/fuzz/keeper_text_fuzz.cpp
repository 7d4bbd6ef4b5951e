// libFuzzer target for the keeperpage host's text handling of outside input: the JSON, HTML and
// log escapes of what a browser sent, the UTF-8 and token checks of a check request, the page
// template, and the host's command line and configuration file.
// The first byte picks the part; the rest is its input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "keeperpage/host/host_options.h"
#include "keeperpage/host/web_text.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::isUtf8;
using rp::fuzz::require;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a JSON string literal made by jsonString back into bytes.
bool unescapeJson(std::string_view json, std::string& out) {
    if (json.size() < 2 || json.front() != '"' || json.back() != '"') {
        return false;
    }
    json = json.substr(1, json.size() - 2);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            return false;  // an unescaped quote would end the string early
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 >= json.size()) {
            return false;
        }
        const char kind = json[++i];
        if (kind == '"' || kind == '\\') {
            out += kind;
        } else if (kind == 'u' && i + 4 < json.size() && json.substr(i + 1, 2) == "00") {
            const int high = hexValue(json[i + 3]);
            const int low = hexValue(json[i + 4]);
            if (high < 0 || low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

void checkEscapes(std::string_view text) {
    const std::string json = keeper::jsonString(text);
    std::string back;
    require(unescapeJson(json, back) && back == text, "jsonString reads back");
    for (const char c : json.substr(1, json.size() - 2)) {
        const auto u = static_cast<unsigned char>(c);
        require(u >= 0x20 && u != 0x7f && c != '<' && c != '>' && c != '&' && c != '\'',
                "jsonString leaves no control or HTML character");
    }
    require(keeper::validUtf8(json) == keeper::validUtf8(text), "jsonString keeps UTF-8");

    const std::string html = keeper::htmlEscape(text);
    require(html.find_first_of("<>\"'") == std::string::npos, "htmlEscape leaves no markup");
    std::string plain = html;
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        for (auto at = plain.find(entity); at != std::string::npos; at = plain.find(entity, at)) {
            plain.replace(at, entity.size(), c);
            at += c.size();
        }
    }
    // Every "&" of the escaped text starts an entity, so "&amp;" last reads "&amp;lt;" as "&lt;".
    require(plain == text, "htmlEscape reads back");

    require(keeper::validUtf8(text) == isUtf8(text), "validUtf8 agrees with a second reading");

    const std::string logged = keeper::logSafe(text, 64);
    for (const char c : logged) {
        require(c >= 0x20 && c < 0x7f && c != '"', "a log line is printable ASCII");
    }
    require(logged.size() <= 64 + 3 + 3, "a log line is bounded");

    if (keeper::wellFormedToken(text)) {
        require(text.size() == 64 &&
                    text.find_first_not_of("0123456789abcdef") == std::string_view::npos,
                "a token is 64 lower-case hex digits");
    }

    // As a page action, the JSON stays one array of one object.
    const std::string actions =
        keeper::actionsJson({{keeper::PageAction::Kind::Message, std::string(text)},
                             {keeper::PageAction::Kind::Open, std::string(text)}});
    require(actions.starts_with("[{\"op\":\"message\",\"text\":" + json + "},") &&
                actions.ends_with(",\"address\":" + json + "}]"),
            "actionsJson holds the escaped texts");
}

void checkTemplate(rp::fuzz::FuzzInput& in) {
    const std::string token(in.field());
    const std::string actions(in.field());
    const std::string page(in.rest());
    const std::string filled = keeper::fillTemplate(page, {{"token", token}, {"actions", actions}});
    if (page.find("{{") == std::string::npos) {
        require(filled == page, "a page without placeholders is kept");
    }
    require(keeper::fillTemplate(page, {}) == page, "no values change nothing");
    // A page whose only braces are the two placeholders gets each replaced once, values as given.
    std::string expected;
    bool otherBraces = false;
    for (std::size_t at = 0; at < page.size();) {
        if (page.compare(at, 9, "{{token}}") == 0) {
            expected += token;
            at += 9;
        } else if (page.compare(at, 11, "{{actions}}") == 0) {
            expected += actions;
            at += 11;
        } else {
            otherBraces = otherBraces || page[at] == '{' || page[at] == '}';
            expected += page[at++];
        }
    }
    if (!otherBraces) {
        require(filled == expected, "every placeholder is filled with its value");
    }
}

void checkOptions(const keeper::HostOptions& options) {
    require(options.port >= 0 && options.port <= 65535, "port in range");
    // No support site is built in: it is either unset (serving then refuses to start) or valid.
    require(options.supportHost.empty() || keeper::validSupportHost(options.supportHost),
            "support host unset or valid");
    require(options.maxChecks >= 1 && options.maxChecks <= 256, "max-checks in range");
    require(options.threads >= 2 && options.threads <= 1024, "threads in range");
    require(options.maxPages >= 1 && options.maxPages <= 1000000, "max-pages in range");
    require(options.idle.count() >= 60 && options.idle.count() <= 7 * 24 * 3600,
            "idle time in range");
    require(!options.address.empty(), "an address");
}

// A private file for configuration texts, made once per process. Its name is never freed, so
// the removal at exit cannot outlive it.
const std::string& configFile() {
    static const std::string* const file = [] {
        auto* pattern = new std::string("/tmp/keeper-text-fuzz-XXXXXX");
        const int fd = ::mkstemp(pattern->data());
        require(fd >= 0, "a temporary file");
        ::close(fd);
        return pattern;
    }();
    static const bool removedAtExit = std::atexit([] { ::unlink(file->c_str()); }) == 0;
    (void)removedAtExit;
    return *file;
}

void checkConfiguration(rp::fuzz::FuzzInput& in) {
    // Command-line arguments, NUL-separated, then the configuration file's text.
    std::vector<std::string> arguments;
    const std::string_view line = in.field('\n');
    for (std::size_t at = 0; at <= line.size();) {
        auto end = line.find('\0', at);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        std::string argument(line.substr(at, end - at));
        // Only the prepared file is read: a fuzzed path could name a device.
        if (argument.find("config") != std::string::npos) {
            return;
        }
        arguments.push_back(std::move(argument));
        at = end + 1;
    }
    if (arguments.size() == 1 && arguments.front().empty()) {
        arguments.clear();
    }
    {
        std::ofstream out(configFile(), std::ios::binary | std::ios::trunc);
        const std::string_view text = in.rest();
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    arguments.push_back("--config=" + configFile());
    const keeper::ParsedOptions parsed = keeper::parseHostOptions(arguments);
    require(parsed.options.has_value() != !parsed.error.empty(), "options or an error");
    if (parsed.options) {
        checkOptions(*parsed.options);
    }
}

void checkSetting(rp::fuzz::FuzzInput& in) {
    keeper::HostOptions options;
    const std::string name(in.field('='));
    const std::string value(in.rest());
    const std::string error = keeper::applySetting(options, name, value);
    if (error.empty()) {
        checkOptions(options);
        if (name == "support-host") {
            require(options.supportHost == value, "a support host is taken as given");
        }
    }
    if (keeper::validSupportHost(value)) {
        require(value.starts_with("http://") || value.starts_with("https://"), "a scheme");
        require(value.find_first_of("/?#@ \t\r\n", value.find("//") + 2) == std::string::npos,
                "no path, query, fragment or user information");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rp::fuzz::FuzzInput in(data, size);
    switch (in.byte() % 4) {
        case 0:
            checkEscapes(in.rest());
            break;
        case 1:
            checkTemplate(in);
            break;
        case 2:
            checkConfiguration(in);
            break;
        default:
            checkSetting(in);
            break;
    }
    return 0;
}
