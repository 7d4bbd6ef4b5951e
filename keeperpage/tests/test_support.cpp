/*
 * Shared helpers for the keeperpage tests: they load the component library with dlopen and reach
 * its documents through the class factory, make cheap libsodium password hashes, create scratch
 * directories, and run a raw HTTP/1.1 client. A client call starts in request, which builds the
 * request text. exchange then connects through connectTo, sends every byte, and reads until
 * parseReplies finds enough whole answers. HttpReply's header lookups reuse the case-insensitive
 * line scan in headerValues. Each exchange opens and closes its own socket, and no state lasts
 * between calls.
 */
#include "keeperpage/tests/test_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace keeper::testing {

// RTLD_NOW resolves every symbol when the library loads, so a missing import fails here with
// dlerror's text instead of at a later call. RTLD_LOCAL keeps the library's symbols out of the
// global namespace.
LoadedLibrary::LoadedLibrary() : handle_(::dlopen(KEEPERPAGE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        throw std::runtime_error(::dlerror());
    }
    // dlsym gives null for an entry point it cannot find, and that null is stored as it is.
    registerServer =
        reinterpret_cast<com::RegisterServerFunction>(::dlsym(handle_, "DllRegisterServer"));
    unregisterServer =
        reinterpret_cast<com::UnregisterServerFunction>(::dlsym(handle_, "DllUnregisterServer"));
    getClassObject =
        reinterpret_cast<com::GetClassObjectFunction>(::dlsym(handle_, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<com::CanUnloadNowFunction>(::dlsym(handle_, "DllCanUnloadNow"));
}

LoadedLibrary::~LoadedLibrary() { ::dlclose(handle_); }

// Asks the library for the class factory of kClsidUserDocument1. A result other than kOk is
// recorded as a non-fatal test failure, and the test goes on with whatever pointer the call left
// in object.
ComPtr<com::IClassFactory> LoadedLibrary::factory() const {
    void* object = nullptr;
    EXPECT_EQ(getClassObject(&com::kClsidUserDocument1, &com::kIidClassFactory, &object), com::kOk);
    return ComPtr<com::IClassFactory>::adopt(static_cast<com::IClassFactory*>(object));
}

// Goes through factory() each time, so every document comes from a newly fetched class object.
ComPtr<com::IDocument> LoadedLibrary::newDocument() const {
    void* object = nullptr;
    EXPECT_EQ(factory()->createInstance(nullptr, com::kIidDocument, &object), com::kOk);
    return ComPtr<com::IDocument>::adopt(static_cast<com::IDocument*>(object));
}

std::string quickHash(const std::string& password) {
    // sodium_init runs on every call. After the first success it returns 1, which passes the < 0
    // test.
    if (sodium_init() < 0) {
        throw std::runtime_error("sodium_init");
    }
    // crypto_pwhash_STRBYTES includes the terminating zero, so the array converts directly into
    // the returned string.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0) {
        throw std::runtime_error("crypto_pwhash_str");
    }
    return hash;
}

// mkdtemp replaces the trailing XXXXXX in the buffer it is given. That is why the pattern is a
// mutable string and path_ is read from it afterwards. The directory is created with owner-only
// permissions.
TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keeperpage-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {

// The comparison ignores ASCII case. Each char is cast to unsigned char because std::tolower is
// undefined for negative values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Starts after the first CRLF, so the status line is never matched. Lines without a colon are
// skipped. Only leading spaces are trimmed from a value. Example: head "HTTP/1.1 200 OK\r\nA:
// 1\r\na:  2\r\n" with name "a" gives "1" and "2". The returned views point into head.
std::vector<std::string_view> headerValues(std::string_view head, std::string_view name) {
    std::vector<std::string_view> values;
    std::size_t at = head.find("\r\n");
    while (at != std::string_view::npos && at + 2 < head.size()) {
        const auto start = at + 2;
        // A last line with no CRLF ends at the end of head.
        const auto end = std::min(head.find("\r\n", start), head.size());
        const std::string_view line = head.substr(start, end - start);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && sameName(line.substr(0, colon), name)) {
            auto value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            values.push_back(value);
        }
        at = end < head.size() ? end : std::string_view::npos;
    }
    return values;
}

}  // namespace

// Copies the first matching view into an owned string.
std::optional<std::string> HttpReply::header(std::string_view name) const {
    const auto values = headerValues(head, name);
    return values.empty() ? std::nullopt : std::optional<std::string>(values.front());
}

std::size_t HttpReply::headerCount(std::string_view name) const {
    return headerValues(head, name).size();
}

// Binding to `from` before connecting sets the source address the server sees, so tests can act as
// different loopback clients.
int connectTo(int port, const char* from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A send or recv that waits longer than 20 seconds fails, and that ends the loops in exchange
    // instead of blocking.
    const timeval wait{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Each pass takes one answer off the front of data. The status is the three characters after
// "HTTP/1.x ", and the body is exactly Content-Length bytes, or zero when that header is absent.
// Parsing stops at an incomplete answer or at data not starting with a status line. Example:
// "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi" yields one reply,
// with status 200 and body "hi".
std::vector<HttpReply> parseReplies(std::string_view data) {
    std::vector<HttpReply> replies;
    while (true) {
        const auto end = data.find("\r\n\r\n");
        if (end == std::string_view::npos || !data.starts_with("HTTP/1.")) {
            return replies;
        }
        HttpReply reply;
        // The head keeps the last header line's CRLF but not the blank line.
        reply.head = data.substr(0, end + 2);
        reply.status = std::atoi(std::string(data.substr(9, 3)).c_str());
        const auto lengths = headerValues(reply.head, "Content-Length");
        const std::size_t length =
            lengths.empty() ? 0 : std::strtoull(std::string(lengths.front()).c_str(), nullptr, 10);
        // A body that has not fully arrived is left for a later call on more data.
        if (data.size() < end + 4 + length) {
            return replies;
        }
        reply.body = data.substr(end + 4, length);
        data.remove_prefix(end + 4 + length);
        if (reply.status >= 200) {  // interim answers are not counted
            replies.push_back(std::move(reply));
        }
    }
}

// parseReplies runs again on the whole buffer after each recv, so answers split across reads are
// counted once they are complete.
std::vector<HttpReply> exchange(int port, std::string_view bytes, std::size_t answers,
                                bool halfClose, const char* from) {
    const int fd = connectTo(port, from);
    if (fd < 0) {
        return {};
    }
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // the server may refuse before taking everything; its answer still counts
        }
        sent += static_cast<std::size_t>(n);
    }
    // Shutting only the write side tells the server no more bytes are coming, while replies can
    // still be read.
    if (halfClose) {
        ::shutdown(fd, SHUT_WR);
    }
    std::string data;
    char buffer[16384];
    while (parseReplies(data).size() < answers) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A trailing partial answer is dropped. A failed connection gives an empty list.
    return parseReplies(data);
}

// The caller's headers follow Host, so a Host passed in appears as a second Host line.
HttpReply request(int port, const std::string& method, const std::string& target,
                  const std::vector<std::pair<std::string, std::string>>& headers,
                  const std::string& body, const char* from) {
    std::string text =
        method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n";
    for (const auto& [name, value] : headers) {
        text += name + ": " + value + "\r\n";
    }
    // Every POST gets Content-Length, even with an empty body, where it is 0.
    if (!body.empty() || method == "POST") {
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    }
    text += "\r\n" + body;
    auto replies = exchange(port, text, 1, false, from);
    return replies.empty() ? HttpReply{} : std::move(replies.front());
}

}  // namespace keeper::testing
