#include "keeperpage/host/http_host.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "keeperpage/host/host_texts.h"
#include "keeperpage/host/listening_server.h"
#include "keeperpage/host/web_text.h"

namespace keeper {

namespace {

constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void setCaching(httplib::Response& res, const char* value) {
    res.headers.erase("Cache-Control");
    res.set_header("Cache-Control", value);
}

void answer(httplib::Response& res, int status, const char* text) {
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}

const char* statusText(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 411:
            return "Length Required";
        case 415:
            return "Unsupported Media Type";
        default:
            return status < 500 ? "Client Error" : "Server Error";
    }
}

// Holds one of the limited check slots.
class CheckSlot {
  public:
    explicit CheckSlot(std::counting_semaphore<256>& slots) : slots_(slots) { slots_.acquire(); }
    ~CheckSlot() { slots_.release(); }
    CheckSlot(const CheckSlot&) = delete;
    CheckSlot& operator=(const CheckSlot&) = delete;

  private:
    std::counting_semaphore<256>& slots_;
};

// Methods whose requests the server reads a body for.
bool carriesBody(const std::string& method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
           method == "PRI";
}

bool decimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How a check ended, for the log (never what was typed).
const char* outcomeName(const std::vector<PageAction>& actions) {
    for (const auto& action : actions) {
        if (action.kind == PageAction::Kind::Open) {
            return "right password";
        }
        if (action.kind == PageAction::Kind::Hide) {
            return "wrong password, page locked";
        }
    }
    return "wrong password";
}

}  // namespace

AssetsLoad loadPageAssets(const std::filesystem::path& directory) {
    auto html = readFile(directory / "index.html");
    auto css = readFile(directory / "keeperpage.css");
    auto script = readFile(directory / "keeperpage.js");
    if (!html || !css || !script) {
        return {std::nullopt,
                "the page files (index.html, keeperpage.css, keeperpage.js) are "
                "missing from " +
                    directory.string()};
    }
    return {PageAssets{std::move(*html), std::move(*css), std::move(*script)}, {}};
}

HttpHost::HttpHost(PageTable& pages, PageAssets assets, Settings settings, Log log)
    : pages_(pages),
      assets_(std::move(assets)),
      log_(std::move(log)),
      checks_(static_cast<std::ptrdiff_t>(settings.maxChecks)),
      server_(std::make_unique<ListeningServer>(
          ConnectionPump::Limits{.workers = settings.threads,
                                 .slowWorkers = settings.maxChecks,
                                 .maxConnections = connectionLimit(),
                                 .maxHeadBytes = kMaxHeadBytes,
                                 .maxBodyBytes = kMaxBodyBytes,
                                 .maxRequestsPerConnection = kMaxRequestsPerConnection,
                                 .idleTimeout = kIdleTimeout,
                                 .requestTimeout = kRequestTimeout,
                                 .writeTimeout = kWriteTimeout})) {
    auto& server = *server_;
    server.set_payload_max_length(kMaxBodyBytes);
    // What the Keep-Alive answer header announces; the pump keeps to it.
    server.set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(kIdleTimeout).count());
    server.set_keep_alive_max_count(kMaxRequestsPerConnection);
    server.set_default_headers({
        {"Content-Security-Policy", kContentSecurityPolicy},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });

    // Bodies come with one decimal Content-Length, so their size is known before they are read
    // and where the next request starts is certain; a chunked body or one without a length
    // would be read whole before any limit applied. Refusals close the connection.
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const bool hasLength = req.has_header("Content-Length");
        if (req.has_header("Transfer-Encoding") || (!hasLength && carriesBody(req.method))) {
            res.set_header("Connection", "close");
            answer(res, 411, host_texts::kLengthRequired);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.get_header_value_count("Content-Length") > 1) {
            res.set_header("Connection", "close");
            answer(res, 400, host_texts::kTwoLengths);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (hasLength && !decimal(req.get_header_value("Content-Length"))) {
            res.set_header("Connection", "close");
            answer(res, 400, host_texts::kBadLength);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes) {
            res.set_header("Connection", "close");
            answer(res, 413, host_texts::kTooLarge);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/", [this](const httplib::Request&, httplib::Response& res) { servePage(res); });
    server.Get("/keeperpage.css", [this](const httplib::Request&, httplib::Response& res) {
        setCaching(res, "no-cache");
        res.set_content(assets_.css, "text/css; charset=utf-8");
    });
    server.Get("/keeperpage.js", [this](const httplib::Request&, httplib::Response& res) {
        setCaching(res, "no-cache");
        res.set_content(assets_.script, "text/javascript; charset=utf-8");
    });
    server.Post("/check",
                [this](const httplib::Request& req, httplib::Response& res) { check(req, res); });
    server.Get("/check", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Allow", "POST");
        answer(res, 405, host_texts::kPostOnly);
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) {
                res.set_content(std::to_string(res.status) + " " + statusText(res.status) + "\n",
                                "text/plain; charset=utf-8");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
            answer(res, 500, "internal error\n");
        });
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_(logSafe(req.remote_addr, 64) + " " + logSafe(req.method, 16) + " " +
             logSafe(req.path) + " " + std::to_string(res.status));
    });
}

HttpHost::~HttpHost() { stop(); }

int HttpHost::bind(const std::string& address, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : -1);
    if (bound > 0 && !server_->widenBacklog()) {
        return -1;
    }
    return bound;
}

bool HttpHost::serve() { return server_->listen_after_bind(); }

void HttpHost::stop() {
    if (server_->is_running()) {
        server_->stop();
    }
    // The workers use this host's pages and settings: they end before it does.
    server_->stopConnections();
}

void HttpHost::serveStream(httplib::Stream& stream) { server_->serveStream(stream); }

void HttpHost::servePage(httplib::Response& res) {
    const auto opened = pages_.open();
    if (!opened.page) {
        answer(res, 500, host_texts::kPageFailed);
        return;
    }
    const auto shown = opened.page->activate();
    const std::string html = fillTemplate(
        assets_.indexHtml,
        {{"token", opened.page->token()}, {"actions", htmlEscape(actionsJson(shown.actions))}});
    res.set_content(html, "text/html; charset=utf-8");
}

void HttpHost::check(const httplib::Request& req, httplib::Response& res) {
    const std::string token = req.get_header_value(kTokenHeader);
    if (req.get_header_value_count(kTokenHeader) != 1 || !wellFormedToken(token)) {
        answer(res, 400, host_texts::kBadToken);
        return;
    }
    const std::string type = req.get_header_value("Content-Type");
    if (!type.starts_with("text/plain")) {
        answer(res, 415, host_texts::kNotText);
        return;
    }
    if (!validUtf8(req.body)) {
        answer(res, 400, host_texts::kNotUtf8);
        return;
    }
    const auto page = pages_.find(token);
    if (!page) {
        answer(res, 404, host_texts::kUnknownPage);
        return;
    }
    // Each check hashes with 64 MiB of memory: only so many may run at once.
    const auto outcome = [&] {
        const CheckSlot slot(checks_);
        return page->check(req.body);
    }();
    if (outcome.result == com::kFalse) {
        answer(res, 409, host_texts::kLocked);
        return;
    }
    if (!com::succeeded(outcome.result)) {
        answer(res, 500, host_texts::kCheckFailed);
        return;
    }
    log_(std::string("check: ") + outcomeName(outcome.actions));
    res.set_content("{\"actions\":" + actionsJson(outcome.actions) + "}",
                    "application/json; charset=utf-8");
}

}  // namespace keeper
