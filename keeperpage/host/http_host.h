#pragma once
// The HTTP face of the host. Routes:
//   GET  /                a new page load: a fresh UserDocument1 under a new token
//   GET  /keeperpage.css, /keeperpage.js   the page's style and script
//   POST /check           header X-Keeper-Token, body the typed text (text/plain, UTF-8):
//                         runs Command1's click in the page's document and answers
//                         {"actions":[...]} for the script to replay
// Everything else gets a 4xx answer and changes nothing. Connections are carried by a
// ConnectionPump: a request is answered once it is whole, so slow clients hold no request thread.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

#include "keeperpage/host/page_table.h"

namespace httplib {
class Server;
class Stream;
struct Request;
struct Response;
}  // namespace httplib

namespace keeper {

class ListeningServer;

struct PageAssets {
    std::string indexHtml;  // with {{token}} and {{actions}} to fill in
    std::string css;
    std::string script;
};

struct AssetsLoad {
    std::optional<PageAssets> assets;
    std::string error;
};
[[nodiscard]] AssetsLoad loadPageAssets(const std::filesystem::path& directory);

// Largest request body taken: a password of kMaxPasswordBytes characters of up to 3 bytes each.
inline constexpr std::size_t kMaxBodyBytes = 4096;
inline constexpr const char* kTokenHeader = "X-Keeper-Token";
// A request head: a browser's is well under 2 KiB; the request line is allowed 8 KiB.
inline constexpr std::size_t kMaxHeadBytes = 16384;
inline constexpr std::size_t kMaxRequestsPerConnection = 100;
// A kept-alive connection waits this long for its next request; a request must arrive whole
// within kRequestTimeout of its first byte, and an answer be taken within kWriteTimeout.
inline constexpr std::chrono::milliseconds kIdleTimeout{5000};
inline constexpr std::chrono::milliseconds kRequestTimeout{10000};
inline constexpr std::chrono::milliseconds kWriteTimeout{10000};

class HttpHost {
  public:
    struct Settings {
        std::size_t maxChecks;  // 1 to 256
        std::size_t threads;
    };
    using Log = std::function<void(std::string_view line)>;

    // Requires: pages outlives the host.
    HttpHost(PageTable& pages, PageAssets assets, Settings settings, Log log);
    ~HttpHost();
    HttpHost(const HttpHost&) = delete;
    HttpHost& operator=(const HttpHost&) = delete;

    // Binds the listening socket; port 0 picks a free port. Returns the port, or -1.
    [[nodiscard]] int bind(const std::string& address, int port);
    // Serves requests until stop(); returns false when serving could not start.
    bool serve();
    void stop();
    // Serves the requests of one connection read from `stream`, as for an accepted socket, until
    // the connection closes or the stream runs dry. Lets the fuzz target feed raw bytes.
    void serveStream(httplib::Stream& stream);

  private:
    void servePage(httplib::Response& res);
    void check(const httplib::Request& req, httplib::Response& res);

    PageTable& pages_;
    const PageAssets assets_;
    const Log log_;
    std::counting_semaphore<256> checks_;
    std::unique_ptr<ListeningServer> server_;
};

}  // namespace keeper
