// libFuzzer target for the keeperpage host's request handling: raw bytes of one connection go
// through the host's HTTP server (its pre-routing checks, routes and error answers) into a real
// page table with the real document. Tokens are counted, not random, so inputs can name the page
// "GET /" made: the first page is 63 "0"s and a "1". The administrator password "right horse" is
// hashed with the smallest argon2id limits, so a check costs microseconds, not a second.

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <httplib.h>

#include "keeperpage/component.h"
#include "keeperpage/host/http_host.h"
#include "keeperpage/host/page_table.h"
#include "keeperpage/lib/class_factory.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

namespace {

// One connection's bytes: reads come from the input, writes are kept as the responses.
class FuzzStream final : public httplib::Stream {
  public:
    explicit FuzzStream(std::string_view input) : input_(input) {}
    bool is_readable() const override { return !input_.empty(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, std::size_t size) override {
        const std::size_t n = std::min(size, input_.size());
        std::memcpy(ptr, input_.data(), n);
        input_.remove_prefix(n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, std::size_t size) override {
        output.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8731;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string output;

  private:
    std::string_view input_;
};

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

// Every response of the connection: a status line and the host's safety headers.
void checkResponses(std::string_view output) {
    std::size_t at = 0;
    while ((at = output.find("HTTP/1.1 ", at)) != std::string_view::npos) {
        const std::string_view status = output.substr(at + 9, 3);
        require(status.size() == 3 && status[0] >= '1' && status[0] <= '4',
                "no request makes the host fail (5xx)");
        at += 9;
    }
}

// Whether the connection starts with "GET / HTTP/1.1", at most a plain Host header, and the end of
// the headers: a request that nothing may refuse.
bool isPlainPageLoad(std::string_view input) {
    constexpr std::string_view kLine = "GET / HTTP/1.1\r\n";
    if (!input.starts_with(kLine)) {
        return false;
    }
    input.remove_prefix(kLine.size());
    if (input.starts_with("Host: ")) {
        const auto end = input.find("\r\n");
        const auto host = input.substr(6, end == std::string_view::npos ? 0 : end - 6);
        if (end == std::string_view::npos ||
            host.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.:") !=
                std::string_view::npos) {
            return false;
        }
        input.remove_prefix(end + 2);
    }
    return input.starts_with("\r\n");
}

// The host and its page table live for the whole run (building the routes costs more than a
// request); every input starts from an empty table and the first token again.
struct Host {
    Host()
        : factory(makeFactory()),
          pages(
              factory, settings, {std::chrono::minutes(30), 4},
              [] { return std::chrono::steady_clock::now(); },
              [this] {
                  char token[65];
                  std::snprintf(token, sizeof token, "%064llx",
                                static_cast<unsigned long long>(++issued));
                  return std::string(token);
              }),
          host(pages, assets(), {1, 2}, [](std::string_view) {}) {}

    static keeper::ComPtr<keeper::com::IClassFactory> makeFactory() {
        void* object = nullptr;
        require(keeper::UserDocument1Factory::create(keeper::com::kIidClassFactory, &object) ==
                    keeper::com::kOk,
                "the class factory");
        return keeper::ComPtr<keeper::com::IClassFactory>::adopt(
            static_cast<keeper::com::IClassFactory*>(object));
    }

    keeper::AmbientSettings settings{passwordHash(), "https://support.example.com"};
    std::uint64_t issued = 0;
    keeper::ComPtr<keeper::com::IClassFactory> factory;
    keeper::PageTable pages;
    keeper::HttpHost host;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Host* const shared = new Host();  // never destroyed: libFuzzer exits from anywhere
    shared->pages.clear();
    shared->issued = 0;

    FuzzStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    shared->host.serveStream(stream);
    if (std::getenv("KEEPER_HTTP_FUZZ_SHOW") != nullptr) {
        std::fwrite(stream.output.data(), 1, stream.output.size(), stderr);  // to read a case
    }
    checkResponses(stream.output);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (isPlainPageLoad(input)) {
        require(stream.output.starts_with("HTTP/1.1 200 OK\r\n"), "a page load is served");
    }
    if (stream.output.find("\"op\":\"open\"") != std::string::npos) {
        require(input.find("right horse") != std::string_view::npos,
                "the support page opens only for the password");
    }
    require(shared->pages.size() <= 4, "the page table keeps its limit");
    return 0;
}
