// libFuzzer target for the keeperpage host's request handling: the raw bytes of one connection
// go over a real loopback TCP connection into the server the host runs on (libmicrohttpd's
// parsing, the connection register, the host's checks of framing, target, Host and Origin, its
// routes and answers, the check queue and its worker) and into a real page table with the real
// document. The server runs without polling threads of its own, one pass at a time from here, so
// an input ends exactly when the server has taken every byte and has nothing left to answer.
// Everything that could vary is fixed: the token key is all zeros, page names count up and the
// clock stands still, so the first page loaded always has the token
// 00000000000000010000000000000000c08c02cbf1b7b708b3e9c9c38c49a131; the administrator password
// "right horse" is hashed with the smallest argon2id limits.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "keeperpage/component.h"
#include "keeperpage/host/http_host.h"
#include "keeperpage/host/page_table.h"
#include "keeperpage/host/page_tokens.h"
#include "keeperpage/lib/class_factory.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

namespace {

// The Host name the inputs use.
constexpr const char* kPublicName = "fuzz.example";

const std::string& passwordHash() {
    static const std::string hash = [] {
        require(sodium_init() >= 0, "sodium_init");
        char text[crypto_pwhash_STRBYTES];
        const std::string password = "right horse";
        require(crypto_pwhash_str(text, password.data(), password.size(),
                                  crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) == 0,
                "a quick hash");
        return std::string(text);
    }();
    return hash;
}

keeper::PageAssets assets() {
    return {"<html><body data-token=\"{{token}}\" data-actions=\"{{actions}}\"></body></html>",
            "body{}", "void 0;"};
}

// Every answer's status: the host never fails (5xx) on anything a client sends, and the few
// times it is busy (503) cannot happen with one connection at a time. 505 is a refusal of the
// request's HTTP version, the client's doing.
void checkResponses(std::string_view output) {
    std::size_t at = 0;
    while ((at = output.find("HTTP/1.1 ", at)) != std::string_view::npos) {
        const std::string_view status = output.substr(at + 9, 3);
        require(status.size() == 3 && ((status[0] >= '1' && status[0] <= '4') || status == "505"),
                "no request makes the host fail (5xx)");
        at += 9;
    }
}

// Whether the connection starts with "GET / HTTP/1.1", the Host header and the end of the
// headers: a request that nothing may refuse.
bool isPlainPageLoad(std::string_view input) {
    return input.starts_with(std::string("GET / HTTP/1.1\r\nHost: ") + kPublicName + "\r\n\r\n");
}

std::chrono::steady_clock::time_point standingClock() {
    return std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
}

// The host, its page table and a loopback listener live for the whole run (starting them costs
// more than a request); every input starts from an empty table and the first page name again.
struct Host {
    Host()
        : factory(makeFactory()),
          pages(factory, settings, {std::chrono::minutes(30), 4}, standingClock),
          tokens(keeper::PageTokens::Key{}, std::chrono::minutes(30), standingClock,
                 [this](std::span<unsigned char> out) {
                     std::memset(out.data(), 0, out.size());
                     std::uint64_t name = ++issued;
                     for (std::size_t i = 0; i < 8 && i < out.size(); ++i) {
                         out[7 - i] = static_cast<unsigned char>(name & 0xff);
                         name >>= 8;
                     }
                 }),
          host(
              pages, tokens, assets(), settingsForFuzzing(),
              [](std::string_view line) {
                  if (std::getenv("KEEPER_HTTP_FUZZ_SHOW") != nullptr) {
                      std::fprintf(stderr, "log: %.*s\n", static_cast<int>(line.size()),
                                   line.data());
                  }
              },
              standingClock) {
        std::string error;
        require(host.startDetached(&error), "the server starts");
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        require(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(listener, 4) == 0 &&
                    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
                "a loopback listener");
        port = address.sin_port;
    }

    static keeper::HttpHost::Settings settingsForFuzzing() {
        keeper::HttpHost::Settings limits;
        limits.maxChecks = 1;
        limits.threads = 0;  // run from here, pass by pass
        limits.connectionsPerAddress = 64;
        limits.failedChecksPerMinute = 1000000;  // guessing from one client is not the point
        limits.publicName = kPublicName;
        limits.reapInterval = std::chrono::milliseconds(0);
        return limits;
    }

    static keeper::ComPtr<keeper::com::IClassFactory> makeFactory() {
        void* object = nullptr;
        require(keeper::UserDocument1Factory::create(keeper::com::kIidClassFactory, &object) ==
                    keeper::com::kOk,
                "the class factory");
        return keeper::ComPtr<keeper::com::IClassFactory>::adopt(
            static_cast<keeper::com::IClassFactory*>(object));
    }

    // Connects, riding out the signals libFuzzer's own timers send: an interrupted connect goes
    // on in the kernel, so its outcome is read once the socket is writable.
    static bool connectTo(int client, const sockaddr_in& address) {
        if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            return true;
        }
        if (errno != EINTR) {
            std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
            return false;
        }
        pollfd writable{client, POLLOUT, 0};
        while (::poll(&writable, 1, -1) < 0) {
            if (errno != EINTR) {
                return false;
            }
        }
        int error = 0;
        socklen_t length = sizeof error;
        return ::getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }

    // Sends the input on a fresh connection and returns everything the server answered.
    std::string serve(std::string_view input) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = port;
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        require(connectTo(client, address), "connect");
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        int server = -1;
        do {
            server =
                ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        } while (server < 0 && errno == EINTR);
        require(server >= 0 && host.adopt(server, reinterpret_cast<sockaddr*>(&peer), peerLength),
                "the server takes the connection");

        std::string output;
        std::size_t written = 0;
        int quiet = 0;
        for (int pass = 0; pass < 200000 && quiet < 2; ++pass) {
            if (written < input.size()) {
                const ssize_t n = ::send(client, input.data() + written, input.size() - written,
                                         MSG_DONTWAIT | MSG_NOSIGNAL);
                written += n > 0 ? static_cast<std::size_t>(n) : 0;
            }
            host.run();
            char buffer[65536];
            ssize_t n = 0;
            bool ended = false;
            while ((n = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT)) != 0) {
                if (n < 0) {
                    ended = errno != EAGAIN && errno != EWOULDBLOCK;
                    break;
                }
                output.append(buffer, static_cast<std::size_t>(n));
            }
            if (n == 0 || ended) {
                break;  // the server ended the connection
            }
            // Done when every byte is in, the server has read them all, and no answer is
            // being made or sent; twice in a row, so a pass that just read them has also acted.
            int unread = 0;
            const bool idle = written == input.size() && host.settled() &&
                              host.connections().busy == 0 &&
                              (::ioctl(server, FIONREAD, &unread) != 0 || unread == 0);
            quiet = idle ? quiet + 1 : 0;
            if (!host.settled()) {
                std::this_thread::yield();  // a check runs on the queue's worker
            }
        }
        // A reset rather than an orderly close leaves no TIME_WAIT behind: a run makes a
        // hundred thousand connections, more than there are local ports.
        const linger abort{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(client);
        for (int pass = 0; pass < 100000 && host.connections().open > 0; ++pass) {
            host.run();  // the server sees the end and lets the connection go
        }
        require(host.connections().open == 0, "the connection is forgotten once closed");
        return output;
    }

    keeper::AmbientSettings settings{passwordHash(), "https://support.example.com"};
    std::uint64_t issued = 0;
    keeper::ComPtr<keeper::com::IClassFactory> factory;
    keeper::PageTable pages;
    keeper::PageTokens tokens;
    keeper::HttpHost host;
    int listener = -1;
    in_port_t port = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host* const shared = new Host();  // never destroyed: libFuzzer exits from anywhere
    shared->pages.clear();
    shared->issued = 0;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string output = shared->serve(input);
    if (std::getenv("KEEPER_HTTP_FUZZ_SHOW") != nullptr) {
        std::fwrite(output.data(), 1, output.size(), stderr);  // to read a case
    }
    checkResponses(output);
    if (isPlainPageLoad(input)) {
        require(output.starts_with("HTTP/1.1 200 OK\r\n"), "a page load is served");
    }
    if (output.find("\"op\":\"open\"") != std::string::npos) {
        require(input.find("right horse") != std::string_view::npos,
                "the support page opens only for the password");
    }
    require(shared->pages.size() <= 4, "the page table keeps its limit");
    return 0;
}
