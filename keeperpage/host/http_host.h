#pragma once
// The HTTP face of the host. Routes:
//   GET  /                a page load: the page with a fresh page token (see page_tokens.h);
//                         nothing is kept on the server until the page's first check
//   GET  /keeperpage.css, /keeperpage.js   the page's style and script
//   POST /check           header X-Keeper-Token, body the typed text (text/plain, UTF-8):
//                         runs Command1's click in the page's document and answers
//                         {"actions":[...]} for the script to replay
// Everything else gets a 4xx answer and changes nothing. Requests are taken only in plain form
// (a path without escapes), for the host's own names (Host) and from its own pages (Origin,
// when sent). Checks wait in a bounded queue with a share per client address, answered 503 when
// it is full, and are throttled over the whole host (429, see guess_throttle.h); both answers
// say when to try again (Retry-After).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keeperpage/host/check_queue.h"
#include "keeperpage/host/guess_throttle.h"
#include "keeperpage/host/http_server.h"
#include "keeperpage/host/page_table.h"
#include "keeperpage/host/page_tokens.h"

namespace keeper {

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

// Most connections the host keeps open: what the process may open, less some for everything
// else, and at most 4,096.
[[nodiscard]] std::size_t connectionLimit();

class HttpHost {
  public:
    struct Settings {
        std::size_t maxChecks = 4;  // checks running at once, 1 to 256
        std::size_t threads = 16;   // polling threads
        std::size_t connectionsPerAddress = 32;
        std::size_t failedChecksPerMinute = 10;
        std::string publicName;  // accepted in Host beside 127.0.0.1 and localhost; may be empty
        std::size_t maxConnections = connectionLimit();
        std::size_t waitingChecks = 64;
        std::size_t checksPerAddress = 4;  // waiting or running
        std::chrono::milliseconds reapInterval{100};
    };
    using Log = std::function<void(std::string_view line)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Requires: pages and tokens outlive the host.
    HttpHost(PageTable& pages, PageTokens& tokens, PageAssets assets, Settings settings, Log log,
             Clock clock);
    ~HttpHost();
    HttpHost(const HttpHost&) = delete;
    HttpHost& operator=(const HttpHost&) = delete;

    // Listens and serves; port 0 picks a free port. Returns the port, or -1 with *error set.
    [[nodiscard]] int start(const std::string& address, int port, std::string* error);
    // Serves without a listening socket, connections handed over with adopt(); with no
    // polling threads (Settings::threads 0) the caller runs the server with run(). Host
    // names: only the public name.
    [[nodiscard]] bool startDetached(std::string* error);
    [[nodiscard]] bool adopt(int socket, const sockaddr* peer, socklen_t peerLength) {
        return server_.adopt(socket, peer, peerLength);
    }
    void run() { server_.run(); }
    // Whether no check is waiting or running.
    [[nodiscard]] bool settled() const { return server_.settled(); }
    // Answers what is waiting, lets running checks finish and ends serving.
    void stop();
    [[nodiscard]] HttpServer::Counts connections() { return server_.counts(); }
    // Closes connections past their deadline (the server does this on its own every
    // reapInterval; a host made with reapInterval 0 leaves it to the caller).
    void reap() { server_.reap(); }

  private:
    [[nodiscard]] std::optional<HttpAnswer> head(const HttpRequest& request) const;
    [[nodiscard]] std::optional<HttpAnswer> whole(const HttpRequest& request);
    [[nodiscard]] HttpAnswer page();
    [[nodiscard]] std::optional<HttpAnswer> check(const HttpRequest& request);
    void runCheck(const Deferred& later, const std::shared_ptr<SecretBuffer>& typed,
                  const std::string& token, std::chrono::steady_clock::time_point expires,
                  const std::string& address, std::chrono::steady_clock::time_point queued);
    [[nodiscard]] bool allowedHost(std::string_view host) const;
    [[nodiscard]] bool allowedOrigin(std::string_view origin) const;

    PageTable& pages_;
    PageTokens& tokens_;
    const PageAssets assets_;
    const Settings settings_;
    const Log log_;
    const Clock clock_;
    GuessThrottle throttle_;
    std::vector<std::string> hostNames_;  // lower case, with ":port" where one is needed
    CheckQueue checks_;
    HttpServer server_;  // last: its threads end before what they use
};

}  // namespace keeper
