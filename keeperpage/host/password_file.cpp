/*
 * Reads, checks and writes the administrator's argon2id hash file, and reads new passwords. A new
 * password comes from a terminal (asked twice, echo off) or from a stream. It passes
 * checkNewPassword, then storePasswordHash hashes it, makes the folders and renames a temporary
 * file into place. loadPasswordHash reads the file without following links, then checks its owner,
 * mode, format and hash settings.
 */
#include "keeperpage/host/password_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "keeperpage/host/regular_file.h"
#include "keeperpage/host/web_text.h"

namespace keeper {
namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Reads one line from fd, byte by byte so nothing after the line end is consumed.
std::optional<std::string> readLine(int fd) {
    std::string line;
    char c = 0;
    while (true) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A read error other than EINTR ends the line like end of input; nullopt comes only when
        // no byte arrived, so a lone line end gives an empty string.
        if (n <= 0) {
            if (line.empty()) {
                return std::nullopt;
            }
            break;
        }
        if (c == '\n') {
            break;
        }
        line.push_back(c);
        // Stops at kMaxPasswordBytes + 2 bytes: even with a trailing CR dropped, 1025 bytes
        // remain, so checkNewPassword refuses the line as too long instead of taking a cut-off
        // prefix.
        if (line.size() > kMaxPasswordBytes + 1) {
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Whether the text holds a C0 or C1 control character or DEL (the text is valid UTF-8).
bool holdsControl(std::string_view text) {
    // In valid UTF-8 the byte after C2 is a continuation byte of at least 0x80, so testing it
    // against 0x9F alone picks out C2 80 to C2 9F.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            return true;
        }
        // U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            return true;
        }
    }
    return false;
}

// The settings of an argon2id hash text "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$salt$hash".
struct HashSettings {
    unsigned long memoryKiB = 0;
    unsigned long passes = 0;
    unsigned long lanes = 0;
};

// On success it moves `text` past the name and digits, so calls chain: "m=65536,t=2" with "m="
// yields 65536 and leaves ",t=2". A missing digit or a value too large for unsigned long gives
// nullopt.
std::optional<unsigned long> number(std::string_view& text, std::string_view name) {
    if (!text.starts_with(name)) {
        return std::nullopt;
    }
    text.remove_prefix(name.size());
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::optional<HashSettings> argon2idSettings(std::string_view text) {
    constexpr std::string_view kPrefix = "$argon2id$v=19$";
    if (!text.starts_with(kPrefix)) {
        return std::nullopt;
    }
    text.remove_prefix(kPrefix.size());
    // Each field is read only when the one before it was found, in the fixed order m, t, p.
    const auto m = number(text, "m=");
    const auto t = m ? number(text, ",t=") : std::nullopt;
    const auto p = t ? number(text, ",p=") : std::nullopt;
    if (!p || !text.starts_with("$")) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Salt and hash must both be non-empty runs of letters, digits, + and /; a further $ or =
    // padding falls into one of them and fails.
    const auto dollar = text.find('$');
    const auto base64 = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/';
        });
    };
    if (dollar == std::string_view::npos || !base64(text.substr(0, dollar)) ||
        !base64(text.substr(dollar + 1))) {
        return std::nullopt;
    }
    return HashSettings{*m, *t, *p};
}

// Makes the missing folders above `file`: 0755, and its own folder 0700.
std::string makeFolders(const std::filesystem::path& file) {
    const auto own = file.parent_path();
    if (own.empty()) {
        return {};
    }
    std::filesystem::path at;
    // Builds the path one component at a time in `at`; stat follows links, so an existing link to
    // a folder counts as a folder.
    for (const auto& part : own) {
        at /= part;
        struct stat info {};
        if (::stat(at.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return at.string() + " is not a folder";
            }
            continue;
        }
        const ::mode_t mode = at == own ? 0700 : 0755;
        // Made closed first, then opened as far as wanted: the umask never widens or narrows it.
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) {
            return systemError("cannot make the folder " + at.string());
        }
        if (::chmod(at.c_str(), mode) != 0) {
            return systemError("cannot set the mode of " + at.string());
        }
    }
    return {};
}

}  // namespace

// validUtf8 must run before holdsControl, which relies on valid UTF-8. The limit counts bytes, not
// characters.
std::string checkNewPassword(std::string_view password) {
    if (password.empty()) {
        return "the password must not be empty";
    }
    if (password.size() > kMaxPasswordBytes) {
        return "the password is longer than 1024 bytes";
    }
    if (!validUtf8(password)) {
        return "the password is not valid UTF-8 text; the page sends only UTF-8";
    }
    if (holdsControl(password)) {
        return "the password holds a control character (such as a NUL, a tab or an escape), "
               "which cannot be typed into the page";
    }
    return {};
}

// sodium_memzero writes are not dropped by the optimizer; the string keeps its capacity until it
// is freed.
void wipe(std::string& secret) {
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
    secret.clear();
}

PasswordHashLoad loadPasswordHash(const std::filesystem::path& file,
                                  const std::filesystem::path& trustedDirectory) {
    const std::string named = "the password file " + file.string();
    // Room for the longest hash text and a CR LF line end.
    auto read =
        readRegularFile(file, crypto_pwhash_STRBYTES + 2, "the password file", Links::Refuse);
    if (read.missing) {
        return {std::nullopt, "no administrator password is set (" + file.string() +
                                  " does not exist); set one with: keeperpage-host "
                                  "set-password --password-file " +
                                  file.string()};
    }
    if (!read.text) {
        return {std::nullopt, read.error};
    }
    std::string text = std::move(*read.text);
    const auto& info = read.info;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
        return {std::nullopt, named + " belongs to user " + std::to_string(info.st_uid) +
                                  "; it must belong to root or to the user the host runs as (" +
                                  std::to_string(::geteuid()) + ")"};
    }
    // Paths are compared as written, without resolving links or dots, so only a file named
    // directly in trustedDirectory skips the mode test on group and others.
    const bool trusted = !trustedDirectory.empty() && file.parent_path() == trustedDirectory;
    if (!trusted && (info.st_mode & 077) != 0) {
        return {std::nullopt, named +
                                  " may be read or written by others; make it private with: "
                                  "chmod 600 " +
                                  file.string()};
    }
    // Only trailing CR and LF are cut; spaces or other text stay and fail the format check.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    const auto settings = argon2idSettings(text);
    // crypto_pwhash_STRBYTES counts the terminating NUL, so a hash text must be shorter than it.
    if (!settings || text.size() >= crypto_pwhash_STRBYTES) {
        return {std::nullopt, named +
                                  " holds no argon2id password hash (only argon2id is taken); "
                                  "set the password again with: keeperpage-host set-password"};
    }
    // Memory below 8 KiB and any lane count but 1 are refused along with the upper bounds.
    if (settings->memoryKiB < 8 || settings->memoryKiB > kMaxHashMemoryKiB ||
        settings->passes < 1 || settings->passes > kMaxHashPasses || settings->lanes != 1) {
        return {std::nullopt,
                named + " asks each check for m=" + std::to_string(settings->memoryKiB) +
                    " KiB, t=" + std::to_string(settings->passes) +
                    " passes and p=" + std::to_string(settings->lanes) +
                    " lanes; the host takes at most m=" + std::to_string(kMaxHashMemoryKiB) +
                    ", t=" + std::to_string(kMaxHashPasses) +
                    " and p=1; set the password again with: keeperpage-host set-password"};
    }
    return {text, {}};
}

std::string storePasswordHash(const std::filesystem::path& file, const std::string& password) {
    if (std::string error = checkNewPassword(password); !error.empty()) {
        return error;
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return "hashing the password failed (out of memory?)";
    }
    // Folders are made only once hashing has succeeded; the hash is zeroed on this error path.
    if (std::string error = makeFolders(file); !error.empty()) {
        sodium_memzero(hash, sizeof hash);
        return error;
    }
    std::string tmp = file.string() + ".XXXXXX";
    // mkstemp replaces the six X's. The file lies in the same folder, so the rename below replaces
    // the target in a single step.
    const int fd = ::mkstemp(tmp.data());  // created with mode 0600
    if (fd < 0) {
        return systemError("cannot write next to " + file.string());
    }
    const std::string text = std::string(hash) + "\n";
    // Each step runs only if the one before succeeded; fsync puts the contents on disk before the
    // rename gives them the file's name.
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    // close always runs, and its failure also counts.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
        // errno is read here, before unlink can change it.
        std::string error = systemError("cannot write " + file.string());
        ::unlink(tmp.c_str());
        return error;
    }
    return {};
}

PasswordInput readPasswordFromTerminal(int terminal, std::FILE* prompts) {
    termios saved{};
    if (::tcgetattr(terminal, &saved) != 0) {
        return {std::nullopt, systemError("cannot use the terminal")};
    }
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still shows the newline, so the next prompt starts on a fresh line while typed
    // characters stay hidden.
    quiet.c_lflag |= ECHONL;
    // TCSAFLUSH also discards input typed before the prompt.
    if (::tcsetattr(terminal, TCSAFLUSH, &quiet) != 0) {
        return {std::nullopt, systemError("cannot turn off echo")};
    }
    std::fputs("New administrator password: ", prompts);
    std::fflush(prompts);
    auto first = readLine(terminal);
    std::optional<std::string> second;
    if (first) {
        std::fputs("Repeat the password: ", prompts);
        std::fflush(prompts);
        second = readLine(terminal);
    }
    ::tcsetattr(terminal, TCSAFLUSH, &saved);
    PasswordInput input;
    if (!first || !second) {
        input.error = "no password was typed";
    } else if (*first != *second) {
        input.error = "the two passwords differ";
    } else if (std::string error = checkNewPassword(*first); !error.empty()) {
        input.error = std::move(error);
    } else {
        // A copy is taken because both read strings are erased just below.
        input.password = *first;
    }
    if (first) {
        wipe(*first);
    }
    if (second) {
        wipe(*second);
    }
    return input;
}

PasswordInput readPasswordFromStream(std::FILE* in) {
    // readLine reads through the descriptor one byte at a time, so only the first line is taken.
    auto line = readLine(::fileno(in));
    if (!line) {
        return {std::nullopt, "no password on standard input"};
    }
    if (std::string error = checkNewPassword(*line); !error.empty()) {
        wipe(*line);
        return {std::nullopt, std::move(error)};
    }
    return {std::move(line), {}};
}

}  // namespace keeper
