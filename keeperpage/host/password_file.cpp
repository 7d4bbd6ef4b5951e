#include "keeperpage/host/password_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
        if (line.size() > kMaxPasswordBytes + 1) {
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

std::string checkNewPassword(const std::string& password) {
    if (password.empty()) {
        return "the password must not be empty";
    }
    if (password.size() > kMaxPasswordBytes) {
        return "the password is longer than 1024 bytes";
    }
    return {};
}

}  // namespace

void wipe(std::string& secret) {
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
    secret.clear();
}

PasswordHashLoad loadPasswordHash(const std::filesystem::path& file,
                                  const std::filesystem::path& trustedDirectory) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {std::nullopt, "no administrator password is set (" + file.string() +
                                      " does not exist); set one with: keeperpage-host "
                                      "set-password --password-file " +
                                      file.string()};
        }
        return {std::nullopt, systemError("cannot open the password file " + file.string())};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, "the password file " + file.string() + " is not a regular file"};
    }
    const bool trusted = !trustedDirectory.empty() && file.parent_path() == trustedDirectory;
    if (!trusted && (info.st_mode & 077) != 0) {
        ::close(fd);
        return {std::nullopt, "the password file " + file.string() +
                                  " may be read or written by others; make it private with: "
                                  "chmod 600 " +
                                  file.string()};
    }
    std::string text(crypto_pwhash_STRBYTES + 2, '\0');
    const ssize_t n = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (n < 0) {
        return {std::nullopt, systemError("cannot read the password file " + file.string())};
    }
    text.resize(static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.size() >= crypto_pwhash_STRBYTES ||
        crypto_pwhash_str_needs_rehash(text.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0) {
        return {std::nullopt, "the password file " + file.string() +
                                  " holds no argon2id password hash; set the password again "
                                  "with: keeperpage-host set-password"};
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
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string tmp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(tmp.data());  // created with mode 0600
    if (fd < 0) {
        return systemError("cannot write next to " + file.string());
    }
    const std::string text = std::string(hash) + "\n";
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) {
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
    quiet.c_lflag |= ECHONL;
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
