#pragma once
// The host's command line and configuration file. Every setting has a long option "--name value"
// (or "--name=value") and the same "name = value" line in the configuration file; the command
// line wins. Lines starting with "#" are comments.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keeper {

enum class HostCommand { Serve, SetPassword, Register, Unregister, Help };

struct HostOptions {
    HostCommand command = HostCommand::Serve;
    std::filesystem::path config = KEEPERPAGE_DEFAULT_CONFIG;
    bool configGiven = false;  // a missing default configuration file is fine, a named one is not
    std::string address = "127.0.0.1";
    int port = 8731;
    std::string supportHost;  // none built in: serve refuses to start without one
    std::string publicName;  // a host name (and port) the page is also reached by, e.g. via a proxy
    std::filesystem::path passwordFile = KEEPERPAGE_DEFAULT_PASSWORD_FILE;
    std::filesystem::path registry = KEEPERPAGE_DEFAULT_REGISTRY;
    std::filesystem::path assets = KEEPERPAGE_DEFAULT_ASSETS;
    std::filesystem::path library;  // empty: the one the registration store names
    std::chrono::seconds idle{std::chrono::minutes(30)};
    std::size_t maxPages = 10000;
    std::size_t maxChecks = 4;
    std::size_t threads = 16;
    std::size_t connectionsPerAddress = 32;
    std::size_t failedChecksPerMinute = 10;
};

struct ParsedOptions {
    std::optional<HostOptions> options;  // nullopt on an error
    std::string error;
};

// Parses the command line (without the program name), reading the configuration file it names
// or the default one.
[[nodiscard]] ParsedOptions parseHostOptions(const std::vector<std::string>& arguments);

// Applies one setting; returns an error text, empty when it was taken.
[[nodiscard]] std::string applySetting(HostOptions& options, std::string_view name,
                                       std::string_view value);

// Whether text is a usable public name: a host name or IPv4 address, optionally ":port".
[[nodiscard]] bool validPublicName(std::string_view text);

// Whether text is a usable support host: "http://" or "https://", a host name or address and an
// optional port, nothing after it (no path, no trailing "/"), no blanks or control characters.
[[nodiscard]] bool validSupportHost(std::string_view text);

// The usage text of the host program.
[[nodiscard]] std::string usageText();

}  // namespace keeper
