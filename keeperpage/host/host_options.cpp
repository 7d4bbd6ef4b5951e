/*
 * Builds HostOptions from the command line and the configuration file. parseHostOptions reads the
 * command word and collects each --name value pair, taking only --config at once. It then reads
 * the configuration file, whose lines go through applySetting. Only afterwards does it replay the
 * collected options through applySetting, so values from the command line overwrite values from
 * the file. applySetting checks each value with parseNumber or the host-name checks and leaves the
 * option untouched on error, and every failure is returned as text.
 */
#include "keeperpage/host/host_options.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "keeperpage/host/regular_file.h"

#include "keeperpage/host/web_text.h"

namespace keeper {
namespace {

// from_chars must consume the whole text and land within [minimum, maximum], and out changes only
// on success, so a rejected value keeps the earlier one. For example, "80x" stops at 'x' and
// fails, "-1" fails for size_t, and "" fails with an error code.
template <class T>
bool parseNumber(std::string_view text, T minimum, T maximum, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum) {
        return false;
    }
    out = value;
    return true;
}

// A configuration file is a few hundred bytes; anything far larger is no configuration file.
constexpr std::size_t kMaxConfigBytes = std::size_t{64} * 1024;

// A missing file is fine only when it is the default one; a file named by --config must exist.
// Lines are counted from 1 so errors read file:line, and parsing stops at the first bad line.
std::string readConfig(HostOptions& options) {
    const auto read =
        readRegularFile(options.config, kMaxConfigBytes, "the configuration file", Links::Follow);
    if (!read.text) {
        return read.missing && !options.configGiven ? std::string() : read.error;
    }
    std::istringstream in(*read.text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines and lines whose first non-blank character is '#' are skipped; a '#' later in
        // a line stays part of the value.
        const std::string_view text = trim(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        // Only the first '=' splits name from value, so a value may itself contain '='.
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            return options.config.string() + ":" + std::to_string(number) +
                   ": expected \"name = value\"";
        }
        const std::string error =
            applySetting(options, trim(text.substr(0, equals)), trim(text.substr(equals + 1)));
        if (!error.empty()) {
            return options.config.string() + ":" + std::to_string(number) + ": " + error;
        }
    }
    return {};
}

}  // namespace

std::string applySetting(HostOptions& options, std::string_view name, std::string_view value) {
    const std::string shown(name);
    if (name == "address") {
        if (value.empty()) {
            return "address must not be empty";
        }
        options.address = value;
    } else if (name == "port") {
        // Port 0 passes here; the usage text describes it as asking for any free port.
        if (!parseNumber(value, 0, 65535, options.port)) {
            return "port must be a number from 0 to 65535";
        }
    } else if (name == "support-host") {
        if (!validSupportHost(value)) {
            return "support-host must look like https://support.example.com (scheme and host, "
                   "optional port, no path, no trailing \"/\")";
        }
        options.supportHost = value;
    } else if (name == "public-name") {
        if (!validPublicName(value)) {
            return "public-name must be a host name, optionally with \":port\", such as "
                   "admin.example.com";
        }
        options.publicName = value;
    } else if (name == "password-file" || name == "registry" || name == "assets" ||
               name == "library") {
        if (value.empty()) {
            return shown + " must not be empty";
        }
        (name == "password-file" ? options.passwordFile
         : name == "registry"    ? options.registry
         : name == "assets"      ? options.assets
                                 : options.library) = std::filesystem::path(value);
    } else if (name == "idle-minutes") {
        long minutes = 0;
        // 7 * 24 * 60 = 10080 minutes, one week, as the error text says; the value is stored
        // converted into idle's seconds.
        if (!parseNumber(value, 1L, 7L * 24 * 60, minutes)) {
            return "idle-minutes must be a number from 1 to 10080";
        }
        options.idle = std::chrono::minutes(minutes);
    } else if (name == "max-pages") {
        if (!parseNumber(value, std::size_t{1}, std::size_t{1000000}, options.maxPages)) {
            return "max-pages must be a number from 1 to 1000000";
        }
    } else if (name == "max-checks") {
        if (!parseNumber(value, std::size_t{1}, std::size_t{256}, options.maxChecks)) {
            return "max-checks must be a number from 1 to 256";
        }
    } else if (name == "threads") {
        if (!parseNumber(value, std::size_t{2}, std::size_t{1024}, options.threads)) {
            return "threads must be a number from 2 to 1024";
        }
    } else if (name == "connections-per-address") {
        if (!parseNumber(value, std::size_t{1}, std::size_t{4096}, options.connectionsPerAddress)) {
            return "connections-per-address must be a number from 1 to 4096";
        }
    } else if (name == "failed-checks-per-minute") {
        if (!parseNumber(value, std::size_t{1}, std::size_t{100000},
                         options.failedChecksPerMinute)) {
            return "failed-checks-per-minute must be a number from 1 to 100000";
        }
    } else {
        // Unknown names are errors, so a misspelt setting stops parsing instead of being ignored.
        return "unknown setting \"" + shown + "\"";
    }
    return {};
}

namespace {

bool hostNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// "name" or "name:port": letters, digits, "-" and "." and a port from 1 to 65535.
bool validHostAndPort(std::string_view text) {
    // Everything before the first ':' is the name: 1 to 253 allowed characters, not starting with
    // '.' or '-'. A second ':' lands in the port text and fails parseNumber, as in "a:1:2".
    // Bracketed IPv6 literals fail because '[' is not a name character.
    const auto colon = text.find(':');
    const auto name = text.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-' ||
        !std::all_of(name.begin(), name.end(), hostNameCharacter)) {
        return false;
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    int port = 0;
    // An empty port, as in "name:", or port 0 is refused.
    return parseNumber(text.substr(colon + 1), 1, 65535, port);
}

}  // namespace

bool validPublicName(std::string_view text) { return validHostAndPort(text); }

bool validSupportHost(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else {
        return false;
    }
    // Host names, IPv4 addresses and a port; anything that could start a path, a query, a
    // fragment or user information is refused.
    return validHostAndPort(rest);
}

ParsedOptions parseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    std::vector<std::pair<std::string, std::string>> settings;
    std::size_t i = 0;
    // Only a first argument not starting with '-' can be a command; without one, Serve stays the
    // default.
    if (i < arguments.size() && !arguments[i].starts_with("-")) {
        const std::string& command = arguments[i++];
        if (command == "serve") {
            options.command = HostCommand::Serve;
        } else if (command == "set-password") {
            options.command = HostCommand::SetPassword;
        } else if (command == "register") {
            options.command = HostCommand::Register;
        } else if (command == "unregister") {
            options.command = HostCommand::Unregister;
        } else if (command == "help") {
            options.command = HostCommand::Help;
        } else {
            return {std::nullopt, "unknown command \"" + command + "\""};
        }
    }
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // --help or -h returns at once, before the configuration file is read, so help works
        // despite a broken file or later bad arguments.
        if (argument == "--help" || argument == "-h") {
            options.command = HostCommand::Help;
            return {options, {}};
        }
        // This refuses a bare "--" and any single-dash argument other than -h.
        if (!argument.starts_with("--") || argument.size() == 2) {
            return {std::nullopt, "unexpected argument \"" + argument + "\""};
        }
        std::string name = argument.substr(2);
        std::string value;
        // "--name=value" splits at the first '='; otherwise the next argument is taken as the
        // value whatever it looks like.
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return {std::nullopt, "option --" + name + " needs a value"};
        }
        // --config is applied at once because the file must be known before it is read; every
        // other option waits in settings.
        if (name == "config") {
            options.config = value;
            options.configGiven = true;
        } else {
            settings.emplace_back(std::move(name), std::move(value));
        }
    }
    if (std::string error = readConfig(options); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    for (const auto& [name, value] : settings) {
        if (std::string error = applySetting(options, name, value); !error.empty()) {
            // The "--" prefix turns the error into one naming the option, for example "--port must
            // be a number from 0 to 65535".
            return {std::nullopt, "--" + error};
        }
    }
    return {options, {}};
}

// The default paths are macros spliced into this literal by adjacent-literal concatenation, so
// they must expand to string literals.
std::string usageText() {
    return "Usage: keeperpage-host [COMMAND] [OPTIONS]\n"
           "\n"
           "Commands:\n"
           "  serve          serve the administrator's password page (the default)\n"
           "  set-password   set the administrator password: typed twice without echo on a\n"
           "                 terminal, or the first line of standard input; only its argon2id\n"
           "                 hash is stored, in the password file (mode 0600)\n"
           "  register       record the component library in the registration store\n"
           "  unregister     remove it from the registration store\n"
           "  help           show this text\n"
           "\n"
           "Options (each also a \"name = value\" line of the configuration file):\n"
           "  --config FILE          configuration file (default " KEEPERPAGE_DEFAULT_CONFIG
           ")\n"
           "  --address ADDR         listening address (default 127.0.0.1)\n"
           "  --port N               listening port, 0 for any free one (default 8731)\n"
           "  --support-host URL     scheme and host of the support site, without a trailing\n"
           "                         \"/\"; serve needs it (none is built in)\n"
           "  --public-name NAME     host name (and :port) the page is also reached by, as a\n"
           "                         proxy passes it in Host (127.0.0.1:PORT and\n"
           "                         localhost:PORT are always taken)\n"
           "  --password-file FILE   the password hash (default " KEEPERPAGE_DEFAULT_PASSWORD_FILE
           ")\n"
           "  --registry FILE        registration store (default " KEEPERPAGE_DEFAULT_REGISTRY
           ")\n"
           "  --library FILE         component library; serve: instead of the registered one\n"
           "                         (default for register " KEEPERPAGE_DEFAULT_LIBRARY
           ")\n"
           "  --assets DIR           page files (default " KEEPERPAGE_DEFAULT_ASSETS
           ")\n"
           "  --idle-minutes N       a page left alone this long expires (default 30)\n"
           "  --max-pages N          most pages with a password check alive at once; a page\n"
           "                         load alone keeps nothing (default 10000)\n"
           "  --max-checks N         most password checks running at once (default 4)\n"
           "  --threads N            polling threads for the connections (default 16)\n"
           "  --connections-per-address N  most connections from one address (default 32)\n"
           "  --failed-checks-per-minute N  wrong passwords a minute over all pages before\n"
           "                         further tries are spaced out (default 10)\n";
}

}  // namespace keeper
