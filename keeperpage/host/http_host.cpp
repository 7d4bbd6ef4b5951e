/*
 * Turns HTTP requests into the password page's answers. head() judges a request from its line and
 * headers alone, refusing bad framing, methods, targets, hosts and origins. whole() routes a
 * complete request to the page, its two static files or the password check. A check passes
 * GuessThrottle, is deferred, and is handed to CheckQueue. runCheck then attaches the page, checks
 * the typed password and answers the deferred request. Each answer carries the same security
 * headers.
 */
#include "keeperpage/host/http_host.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>

#include "keeperpage/host/host_texts.h"
#include "keeperpage/host/regular_file.h"
#include "keeperpage/host/web_text.h"

namespace keeper {

namespace {

// Under this policy the page loads scripts and styles only from itself, submits forms only to
// itself, and cannot be framed; X-Frame-Options DENY repeats the framing ban.
constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr std::size_t kMaxAssetBytes = std::size_t{1024} * 1024;

// Every answer, refusals included, gets the same five headers. Only Cache-Control varies: no-store
// by default, and no-cache for the static files, which may be kept but must be revalidated.
HttpAnswer answer(int status, const char* type, std::string body,
                  const char* caching = "no-store") {
    HttpAnswer a;
    a.status = status;
    a.contentType = type;
    a.body = std::move(body);
    a.headers = {{"Content-Security-Policy", kContentSecurityPolicy},
                 {"X-Content-Type-Options", "nosniff"},
                 {"X-Frame-Options", "DENY"},
                 {"Referrer-Policy", "no-referrer"},
                 {"Cache-Control", caching}};
    return a;
}

HttpAnswer textAnswer(int status, const char* text) { return answer(status, kText, text); }

// Retry-After is at least 1 even when after is zero or negative.
HttpAnswer retryLater(int status, const char* text, std::chrono::seconds after) {
    HttpAnswer a = textAnswer(status, text);
    a.headers.emplace_back("Retry-After", std::to_string(std::max<long>(after.count(), 1)));
    return a;
}

// Methods whose requests carry a body, which must come with a Content-Length.
bool carriesBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
           method == "PRI";
}

bool knownMethod(std::string_view method) {
    static constexpr std::string_view kMethods[] = {
        "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
    return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

// At most 18 digits keeps the value below 10^18, inside unsigned long long, so the stoull in
// head() cannot throw out_of_range.
bool decimal(std::string_view text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A request target in plain form: an absolute path of unescaped path characters without empty,
// "." or ".." segments, and optionally a query. Only then is the path libmicrohttpd decoded the
// same text that was sent, so routing and anything that looks at the target agree.
bool plainTarget(std::string_view target) {
    const auto query = target.find('?');
    const std::string_view path = target.substr(0, query);
    if (path.empty() || path.front() != '/') {
        return false;
    }
    const auto pathCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-._~!$&'()*+,;=:@/").find(c) != std::string_view::npos;
    };
    if (!std::all_of(path.begin(), path.end(), pathCharacter)) {
        return false;
    }
    // The loop walks the path one '/'-led segment at a time. Only the last segment may be empty,
    // so "/" and "/a/" pass while "//a" and "/a//b" fail; "." and ".." fail anywhere.
    for (std::size_t at = 0; at < path.size();) {
        const auto end = std::min(path.find('/', at + 1), path.size());
        const std::string_view segment = path.substr(at + 1, end - at - 1);
        if ((segment.empty() && end < path.size()) || segment == "." || segment == "..") {
            return false;
        }
        at = end;
    }
    if (query == std::string_view::npos) {
        return true;
    }
    const std::string_view rest = target.substr(query + 1);
    // The query may hold any visible ASCII except '#', so spaces, control bytes and non-ASCII
    // bytes are refused.
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && c != '#';
    });
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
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

// A check counts as failed for the throttle exactly when no Open action comes back.
bool opened(const std::vector<PageAction>& actions) {
    return std::any_of(actions.begin(), actions.end(),
                       [](const PageAction& a) { return a.kind == PageAction::Kind::Open; });
}

std::optional<std::string> readAsset(const std::filesystem::path& file) {
    return readRegularFile(file, kMaxAssetBytes, "the page file").text;
}

}  // namespace

// Derives the connection ceiling from the open-file limit. 64 descriptors are held back, a limit
// of 96 or less leaves 32, and 4096 is the cap. For example, a soft limit of 1024 gives 960, 65536
// gives 4096, and an unlimited or unreadable limit gives 1024.
std::size_t connectionLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return 1024;
    }
    const auto usable = files.rlim_cur > 96 ? files.rlim_cur - 64 : 32;
    return static_cast<std::size_t>(std::min<rlim_t>(usable, 4096));
}

AssetsLoad loadPageAssets(const std::filesystem::path& directory) {
    auto html = readAsset(directory / "index.html");
    auto css = readAsset(directory / "keeperpage.css");
    auto script = readAsset(directory / "keeperpage.js");
    if (!html || !css || !script) {
        return {std::nullopt,
                "the page files (index.html, keeperpage.css, keeperpage.js) are "
                "missing from " +
                    directory.string()};
    }
    return {PageAssets{std::move(*html), std::move(*css), std::move(*script)}, {}};
}

HttpHost::HttpHost(PageTable& pages, PageTokens& tokens, PageAssets assets, Settings settings,
                   Log log, Clock clock)
    : pages_(pages),
      tokens_(tokens),
      assets_(std::move(assets)),
      settings_(std::move(settings)),
      log_(std::move(log)),
      clock_(std::move(clock)),
      throttle_(GuessThrottle::Limits{.freeFailures = settings_.failedChecksPerMinute}),
      checks_(CheckQueue::Limits{.workers = settings_.maxChecks,
                                 .maxWaiting = settings_.waitingChecks,
                                 .perAddress = settings_.checksPerAddress},
              clock_),
      server_(HttpServer::Limits{.threads = settings_.threads,
                                 .maxConnections = settings_.maxConnections,
                                 .perAddress = settings_.connectionsPerAddress,
                                 .maxBodyBytes = kMaxBodyBytes,
                                 .reapInterval = settings_.reapInterval},
              HttpServer::Handlers{
                  .head = [this](const HttpRequest& request) { return head(request); },
                  .whole = [this](const HttpRequest& request) { return whole(request); },
                  .answered =
                      [this](const HttpRequest& request, int status) {
                          log_(logSafe(request.clientAddress(), 64) + " " +
                               logSafe(request.method(), 16) + " " + logSafe(request.path()) + " " +
                               std::to_string(status));
                      }},
              clock_) {}

HttpHost::~HttpHost() { stop(); }

int HttpHost::start(const std::string& address, int port, std::string* error) {
    const int bound = server_.start(address, port, error);
    if (bound > 0) {
        const std::string suffix = ":" + std::to_string(bound);
        hostNames_ = {"127.0.0.1" + suffix, "localhost" + suffix};
        const bool v6 = address.find(':') != std::string::npos;
        hostNames_.push_back(lower(v6 ? "[" + address + "]" + suffix : address + suffix));
        if (bound == 80) {
            hostNames_.insert(hostNames_.end(), {"127.0.0.1", "localhost"});
        }
        if (!settings_.publicName.empty()) {
            hostNames_.push_back(lower(settings_.publicName));
        }
    }
    return bound;
}

// With no bound port known, only the public name is allowed; without one, hostNames_ stays as it
// was.
bool HttpHost::startDetached(std::string* error) {
    if (!server_.startDetached(error)) {
        return false;
    }
    if (!settings_.publicName.empty()) {
        hostNames_ = {lower(settings_.publicName)};
    }
    return true;
}

void HttpHost::stop() {
    checks_.stop();
    server_.stop();
}

// An exact match comes first. For a public name without a port, the name plus ':' and 1 to 18
// digits also passes, so admin.example.com admits admin.example.com:443.
bool HttpHost::allowedHost(std::string_view host) const {
    const std::string name = lower(host);
    for (const auto& allowed : hostNames_) {
        if (name == allowed) {
            return true;
        }
    }
    // A public name given without a port is taken with any port: a proxy may pass one on.
    if (!settings_.publicName.empty() && settings_.publicName.find(':') == std::string::npos) {
        const std::string publicName = lower(settings_.publicName);
        return name.starts_with(publicName + ":") &&
               decimal(std::string_view(name).substr(publicName.size() + 1));
    }
    return false;
}

bool HttpHost::allowedOrigin(std::string_view origin) const {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (origin.starts_with(scheme)) {
            return allowedHost(origin.substr(scheme.size()));
        }
    }
    return false;
}

std::optional<HttpAnswer> HttpHost::head(const HttpRequest& request) const {
    // Bodies come with one decimal Content-Length, so their size is known before they are read
    // and where the next request starts is certain.
    const auto lengths = request.headers("Content-Length");
    // Any Transfer-Encoding at all gets 411, so chunked bodies never reach the handlers.
    if (!request.headers("Transfer-Encoding").empty() ||
        (lengths.empty() && carriesBody(request.method()))) {
        return textAnswer(411, host_texts::kLengthRequired);
    }
    if (lengths.size() > 1) {
        return textAnswer(400, host_texts::kTwoLengths);
    }
    if (lengths.size() == 1) {
        const auto length = trim(lengths.front());
        if (!decimal(length)) {
            return textAnswer(400, host_texts::kBadLength);
        }
        if (std::stoull(std::string(length)) > kMaxBodyBytes) {
            return textAnswer(413, host_texts::kTooLarge);
        }
    }
    // The method is checked after the lengths, so an unknown method with a bad length gets the
    // length error.
    if (!knownMethod(request.method())) {
        return textAnswer(400, host_texts::kBadRequest);
    }
    if (!plainTarget(request.target())) {
        return textAnswer(400, host_texts::kNotPlain);
    }
    // Only the host's own names: a page reached under a name an attacker controls (DNS
    // rebinding) would let that attacker's pages talk to the host as the same site.
    const auto hosts = request.headers("Host");
    if (hosts.size() != 1 || !allowedHost(trim(hosts.front()))) {
        return textAnswer(400, host_texts::kUnknownHost);
    }
    const auto origins = request.headers("Origin");
    // A request without Origin passes; two Origin headers or a foreign one give 403.
    if (origins.size() > 1 || (origins.size() == 1 && !allowedOrigin(trim(origins.front())))) {
        return textAnswer(403, host_texts::kForeignOrigin);
    }
    return std::nullopt;
}

std::optional<HttpAnswer> HttpHost::whole(const HttpRequest& request) {
    const std::string_view path = request.path();
    const std::string_view method = request.method();
    const bool get = method == "GET" || method == "HEAD";
    if (path == "/" && get) {
        return page();
    }
    if (path == "/keeperpage.css" && get) {
        return answer(200, "text/css; charset=utf-8", assets_.css, "no-cache");
    }
    if (path == "/keeperpage.js" && get) {
        return answer(200, "text/javascript; charset=utf-8", assets_.script, "no-cache");
    }
    // Other methods on /check, such as PUT, fall through to 404; only GET and HEAD get 405 with
    // Allow.
    if (path == "/check" && method == "POST") {
        return check(request);
    }
    if (path == "/check" && get) {
        HttpAnswer refused = textAnswer(405, host_texts::kPostOnly);
        refused.headers.emplace_back("Allow", "POST");
        return refused;
    }
    return textAnswer(404, host_texts::kNotFound);
}

HttpAnswer HttpHost::page() {
    // Each page load shows a page and issues a fresh token. Both are filled into index.html, the
    // actions as HTML-escaped JSON.
    const auto shown = pages_.show();
    if (!com::succeeded(shown.result)) {
        return textAnswer(500, host_texts::kPageFailed);
    }
    return answer(
        200, "text/html; charset=utf-8",
        fillTemplate(assets_.indexHtml, {{"token", tokens_.issue()},
                                         {"actions", htmlEscape(actionsJson(shown.actions))}}));
}

std::optional<HttpAnswer> HttpHost::check(const HttpRequest& request) {
    const auto tokenHeaders = request.headers(kTokenHeader);
    // Refusals run in a fixed order: token shape, content type, UTF-8, then a valid token on a
    // live page. Only then comes the throttle, so malformed requests never take a throttle slot.
    if (tokenHeaders.size() != 1 || !wellFormedToken(tokenHeaders.front())) {
        return textAnswer(400, host_texts::kBadToken);
    }
    const std::string token(tokenHeaders.front());
    const auto types = request.headers("Content-Type");
    // Only the first Content-Type is examined, and anything after "text/plain", such as a charset,
    // is accepted.
    if (types.empty() || !types.front().starts_with("text/plain")) {
        return textAnswer(415, host_texts::kNotText);
    }
    const auto& typed = request.body();
    if (!validUtf8(typed->view())) {
        return textAnswer(400, host_texts::kNotUtf8);
    }
    // An invalid token and a page already gone get the same 404.
    const auto checked = tokens_.check(token);
    if (checked.verdict != PageTokens::Verdict::Valid ||
        pages_.state(token) == PageTable::State::Gone) {
        return textAnswer(404, host_texts::kUnknownPage);
    }
    const auto admission = throttle_.admit(clock_());
    if (!admission.admitted) {
        return retryLater(429, host_texts::kThrottled, admission.retryAfter);
    }
    // From here on the request is answered through later. admit() has counted a running try, so
    // every branch below wipes the password and calls throttle_.finish.
    const Deferred later = request.defer();
    const auto expires = checked.expires;
    // The task keeps its own copies of token, address and expiry, plus the time it was queued for
    // the log. Called with cancelled, it answers 503 without checking.
    const auto refusal = checks_.submit(
        std::string(request.clientAddress()),
        [this, later, typed, token, expires, queued = clock_(),
         address = std::string(request.clientAddress())](bool cancelled) {
            if (cancelled) {
                typed->wipe();
                throttle_.finish(clock_(), false);
                later.answer(retryLater(503, host_texts::kBusy, std::chrono::seconds(1)));
                return;
            }
            runCheck(later, typed, token, expires, address, queued);
        });
    // A refused submit ends the try as not failed, so a full queue never counts against the
    // failure budget.
    if (refusal != CheckQueue::Refusal::None) {
        typed->wipe();
        throttle_.finish(clock_(), false);
        later.answer(retryLater(503, host_texts::kBusy, std::chrono::seconds(1)));
    }
    return std::nullopt;
}

void HttpHost::runCheck(const Deferred& later, const std::shared_ptr<SecretBuffer>& typed,
                        const std::string& token, std::chrono::steady_clock::time_point expires,
                        const std::string& address, std::chrono::steady_clock::time_point queued) {
    const auto started = clock_();
    bool failed = false;
    // finish reads failed by reference, so only the exit after the completed check can report a
    // failure.
    const auto finish = [&](HttpAnswer answer) {
        typed->wipe();
        throttle_.finish(clock_(), failed);
        later.answer(std::move(answer));
    };
    // A client that left while the check was queued gets no password check, and the try counts as
    // not failed.
    if (later.clientGone()) {
        finish(textAnswer(400, host_texts::kCheckFailed));  // nobody is left to read it
        return;
    }
    // attach gets the expiry the token carried; Gone answers 404 as for an unknown page, and any
    // other failure answers 500.
    const auto attached = pages_.attach(token, expires);
    if (!attached.page) {
        finish(attached.state == PageTable::State::Gone ? textAnswer(404, host_texts::kUnknownPage)
                                                        : textAnswer(500, host_texts::kPageFailed));
        return;
    }
    const auto outcome = attached.page->check(typed->view());
    // kFalse is tested before succeeded() so that a locked page gets its own 409.
    if (outcome.result == com::kFalse) {
        finish(textAnswer(409, host_texts::kLocked));
        return;
    }
    if (!com::succeeded(outcome.result)) {
        finish(textAnswer(500, host_texts::kCheckFailed));
        return;
    }
    // Only a completed check without Open counts as a failure; locked pages, errors and cancelled
    // checks never enter the window.
    failed = !opened(outcome.actions);
    const auto ms = [](std::chrono::steady_clock::duration d) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    log_(std::string("check: ") + outcomeName(outcome.actions) + " (" + logSafe(address, 64) +
         ", waited " + ms(started - queued) + " ms, checked in " + ms(clock_() - started) + " ms)");
    // A completed check, right or wrong, answers 200 with the actions JSON; the outcome is carried
    // in the actions.
    finish(answer(200, "application/json; charset=utf-8",
                  "{\"actions\":" + actionsJson(outcome.actions) + "}"));
}

}  // namespace keeper
