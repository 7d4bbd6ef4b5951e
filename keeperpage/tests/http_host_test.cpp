// The host's HTTP handling, in process on 127.0.0.1 with the real library: good requests work
// and bad ones get a 4xx answer without changing anything.
#include "keeperpage/host/http_host.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

#include "keeperpage/host/web_text.h"
#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;
using testing::HttpReply;

// The password whose hash the settings below hold; TearDown and sendRaw fail the test if it shows
// up in any log line or raw reply, so a test that sends it also checks that it never leaks.
const std::string kPassword = "Kp-Secret7x";
// clang-format off
const std::string kLabel2 = "管理者用データ管理プログラムです。一般閲覧者は戻ってください。尚、当管理サイトへはパスワードが必要です。";
// clang-format on
const std::string kFirstWrong =
    R"({"actions":[{"op":"message","text":"incorrect"},{"op":"focus","control":"Text1"}]})";
// The answer to the right password: one open action whose address begins with the base address
// given to AmbientSettings below, so tests can look for the path part to tell whether a reply
// leaked it.
const std::string kOpened =
    R"({"actions":[{"op":"open","address":"http://support.example.com/vlt_suppprt/index.htm"}]})";

// The host's clock, moved by the tests; the server's sockets run in real time regardless.
class TestClock {
  public:
    // The time is the zero time point plus the counter, so the host, the page table and the tokens
    // see time move only when a test calls advance.
    [[nodiscard]] std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(ms_.load());
    }
    // An atomic add, so server threads can read the clock while a test moves it without taking a
    // lock.
    void advance(std::chrono::milliseconds by) { ms_ += by.count(); }

  private:
    // Starts one second past the zero time point rather than at it.
    std::atomic<std::int64_t> ms_{1000};
};

// Each test gets a host already started on a free port of 127.0.0.1. The tests read pages and
// tokens directly, for example pages.size(), to see what requests changed. host is declared last,
// so it is destroyed before the tables and the log that its callbacks use.
class HttpHostTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    // The host is stopped before the log is read, so no server thread appends while the lines are
    // scanned; every line must be free of the password.
    void TearDown() override {
        if (host) {
            host->stop();
        }
        const std::lock_guard lock(logLock);
        for (const auto& line : log) {
            EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        }
    }

    // Guessing is not what most tests look at: they allow plenty of wrong passwords.
    void start(std::size_t failedChecksPerMinute = 1000) {
        HttpHost::Settings limits;
        limits.maxChecks = 2;
        limits.threads = 4;
        limits.publicName = "admin.example.com";
        limits.failedChecksPerMinute = failedChecksPerMinute;
        // start can run a second time, as the throttling test does with a lower limit, so the
        // running host is stopped before the reassignment destroys it.
        if (host) {
            host->stop();
        }
        // value() throws if the page directory did not load, which ends setup. The log callback
        // takes logLock because the host may call it from several threads at once.
        host = std::make_unique<HttpHost>(
            pages, tokens, loadPageAssets(KEEPERPAGE_PAGE_DIR).assets.value(), limits,
            [this](std::string_view line) {
                const std::lock_guard lock(logLock);
                log.emplace_back(line);
            },
            now);
        std::string error;
        // Port 0 lets the system pick a free port, and start returns the port it bound; a value
        // that is not positive means failure, with the reason in error.
        port = host->start("127.0.0.1", 0, &error);
        ASSERT_GT(port, 0) << error;
    }

    [[nodiscard]] std::string hostHeader() const { return "127.0.0.1:" + std::to_string(port); }

    // Loads the page and returns its token.
    std::string openPage(const char* from = "127.0.0.1") {
        // A page load returns 200 and puts its token into a meta tag; the regex below pulls the
        // token out.
        const auto page = testing::request(port, "GET", "/", {}, {}, from);
        EXPECT_EQ(page.status, 200);
        std::smatch match;
        // Only 64 lowercase hex digits match. The regex is static, so it is built once for all
        // calls.
        static const std::regex token(R"re(name="keeperpage-token" content="([0-9a-f]{64})")re");
        EXPECT_TRUE(std::regex_search(page.body, match, token)) << page.body;
        // When nothing matched, an empty string is returned instead of reading match[1], so later
        // checks fail visibly instead of crashing.
        return match.size() > 1 ? match[1].str() : "";
    }

    // Posts the typed text as a plain UTF-8 body, with the token in its header. from sets the
    // source address, so the throttling test can show that limits span addresses.
    HttpReply check(const std::string& token, const std::string& typed,
                    const char* from = "127.0.0.1") {
        return testing::request(
            port, "POST", "/check",
            {{kTokenHeader, token}, {"Content-Type", "text/plain;charset=UTF-8"}}, typed, from);
    }

    // The status of the first answer to raw bytes (0 when none came).
    int sendRaw(const std::string& bytes) {
        // Sends the bytes on a single connection and parses every reply that comes back. Even
        // error replies are searched for the password.
        const auto replies = testing::exchange(port, bytes);
        for (const auto& reply : replies) {
            EXPECT_EQ(reply.body.find(kPassword), std::string::npos);
        }
        // 0 means the server closed or reset without answering, which the 4xx checks also count as
        // a failure.
        return replies.empty() ? 0 : replies.front().status;
    }

    TestClock clock;
    // One function is shared by the host, the page table and the tokens, so one advance moves all
    // three. It captures this, so it must not outlive the fixture.
    std::function<std::chrono::steady_clock::time_point()> now = [this] { return clock.now(); };
    testing::LoadedLibrary library;
    // The stored password is a hash of kPassword, paired with the base address that kOpened's
    // action points into.
    AmbientSettings settings{testing::quickHash(kPassword), "http://support.example.com"};
    // Pages idle for 30 minutes expire, as ExpiredTokensAreUnknownPages shows after 31 minutes.
    PageTable pages{library.factory(), settings, {30min, 100}, now};
    // Tokens built from this table stop being accepted once 31 minutes have passed on the test
    // clock.
    PageTokens tokens{PageTokens::Key{7}, 30min, now, PageTokens::randomBytes};
    std::mutex logLock;
    std::vector<std::string> log;
    std::unique_ptr<HttpHost> host;
    int port = 0;
};

// The main page's security headers, its controls and its asset files, all fetched without a token.
TEST_F(HttpHostTest, PageCarriesTokenControlsAndSecurityHeaders) {
    const auto page = testing::request(port, "GET", "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.header("Cache-Control"), "no-store");
    // Checked separately, because a second Cache-Control header would go unnoticed by the
    // single-value check above.
    EXPECT_EQ(page.headerCount("Cache-Control"), 1u);
    EXPECT_NE(page.header("Content-Security-Policy").value_or("").find("default-src 'self'"),
              std::string::npos);
    EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(page.header("X-Frame-Options"), "DENY");
    // Markup the page must contain. The last entry is the HTML-escaped JSON of the page's starting
    // actions, which focus Text1.
    const std::string parts[] = {
        "id=\"Label1\"",
        ">Enter the password<",
        "id=\"Text1\" type=\"password\"",
        "id=\"Command1\" type=\"submit\">confirmation<",
        "id=\"Shape1\"",
        "id=\"Text2\"",
        kLabel2,
        R"(content="[{&quot;op&quot;:&quot;focus&quot;,&quot;control&quot;:&quot;Text1&quot;}]")"};
    for (const auto& part : parts) {
        EXPECT_NE(page.body.find(part), std::string::npos) << part;
    }
    // No unfilled template placeholder may remain in the served page.
    EXPECT_EQ(page.body.find("{{"), std::string::npos);
    for (const char* asset : {"/keeperpage.css", "/keeperpage.js"}) {
        const auto file = testing::request(port, "GET", asset);
        EXPECT_EQ(file.status, 200) << asset;
        // Assets get no-cache while the page and check answers get no-store.
        EXPECT_EQ(file.header("Cache-Control"), "no-cache") << asset;
        EXPECT_FALSE(file.body.empty());
    }
}

// Fifty loads create no page entry. An entry appears only with a token's first check, so plain
// loads cannot fill the page table.
TEST_F(HttpHostTest, PageLoadsKeepNothingUntilTheFirstCheck) {
    std::vector<std::string> loaded;
    for (int i = 0; i < 50; ++i) {
        loaded.push_back(openPage());
    }
    EXPECT_EQ(pages.size(), 0u);
    EXPECT_EQ(check(loaded.front(), "wrong").body, kFirstWrong);
    EXPECT_EQ(pages.size(), 1u);
    // The last of the fifty tokens still works, so earlier loads did not push it out.
    EXPECT_EQ(check(loaded.back(), "wrong").body, kFirstWrong) << "the last load is as good";
}

// A variant of the password that differs only in case is refused, which shows the comparison is
// case-sensitive.
TEST_F(HttpHostTest, ChecksRunInThePagesDocument) {
    const std::string token = openPage();
    const auto wrong = check(token, "kp-secret7x");
    EXPECT_EQ(wrong.status, 200);
    EXPECT_EQ(wrong.body, kFirstWrong);
    EXPECT_EQ(wrong.header("Cache-Control"), "no-store");
    EXPECT_EQ(wrong.header("Content-Type"), "application/json; charset=utf-8");

    // The same token then opens with the right password; the answer is the open action alone.
    const auto right = check(token, kPassword);
    EXPECT_EQ(right.body, kOpened);

    (void)check(token, "two");
    // By the fourth check on this token, the answer carries the leave message.
    const auto third = check(token, "three");
    EXPECT_NE(third.body.find("Sorry. Please leave from here."), std::string::npos);
    // Once locked, the page answers 409 even to the right password, and the reply holds no part of
    // the open address.
    const auto locked = check(token, kPassword);
    EXPECT_EQ(locked.status, 409) << "a locked page has no button to press";
    EXPECT_EQ(locked.body.find("vlt_suppprt"), std::string::npos);
}

// Every malformed or unexpected request must get a 4xx answer. None may create a page, and none
// may count as a try on the valid token opened first.
TEST_F(HttpHostTest, BadRequestsGet4xxAndChangeNothing) {
    const std::string token = openPage();
    std::string upper = token;
    // The same token in capitals; it must be refused because tokens are lowercase hex.
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string forged = token;
    // Flips only the last digit, so the token is still 64 hex digits and only its verification can
    // reject it.
    forged[63] = forged[63] == '0' ? '1' : '0';
    const std::string hostLine = "Host: " + hostHeader() + "\r\n";
    // Builds a complete POST to /check with a correct Content-Length and Connection: close.
    const auto post = [&](const std::string& headers, const std::string& body) {
        return "POST /check HTTP/1.1\r\n" + hostLine + "Connection: close\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::string text = "Content-Type: text/plain;charset=UTF-8\r\n";
    const std::string ours = "X-Keeper-Token: " + token + "\r\n";
    // Builds a head with no length of its own, so each case can add its own length or framing
    // headers and body bytes.
    const auto plain = [&](const std::string& line, const std::string& rest) {
        return line + "\r\n" + hostLine + rest + "\r\n";
    };
    // "POST /check" is 11 characters long, so the replace(0, 11, ...) cases swap in another target
    // and keep the rest of a valid request.
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"unknown token", post("X-Keeper-Token: " + std::string(64, '0') + "\r\n" + text, "x")},
        {"forged token", post("X-Keeper-Token: " + forged + "\r\n" + text, "x")},
        {"malformed token", post("X-Keeper-Token: abc\r\n" + text, "x")},
        {"token in capitals", post("X-Keeper-Token: " + upper + "\r\n" + text, "x")},
        {"no token", post(text, "x")},
        {"two tokens", post(ours + ours + text, "x")},
        {"form body", post(ours + "Content-Type: application/x-www-form-urlencoded\r\n", "a=b")},
        {"no content type", post(ours, "x")},
        {"invalid UTF-8", post(ours + text, "\xC3(")},
        {"oversized body", post(ours + text, std::string(kMaxBodyBytes + 1, 'x'))},
        {"oversized length",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: 99999999999\r\n") + "x"},
        {"oversized chunked body",
         plain("POST /check HTTP/1.1", ours + text + "Transfer-Encoding: chunked\r\n") +
             "1400\r\n" + std::string(0x1400, 'x') + "\r\n0\r\n\r\n"},
        {"negative length",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: -1\r\n") + "x"},
        {"two lengths",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: 1\r\nContent-Length: 5\r\n") +
             "wrong"},
        {"GET of the check", plain("GET /check HTTP/1.1", "Connection: close\r\n")},
        {"PUT", plain("PUT /check HTTP/1.1", ours + text + "Content-Length: 1\r\n") + "x"},
        {"unknown path", plain("GET /admin HTTP/1.1", "Connection: close\r\n")},
        {"path outside", plain("GET /../keeperpage.conf HTTP/1.1", "Connection: close\r\n")},
        {"escaped check", post(ours + text, "x").replace(0, 11, "POST /%63heck")},
        {"dot segment", post(ours + text, "x").replace(0, 11, "POST /./check")},
        {"empty segment", post(ours + text, "x").replace(0, 11, "POST //check")},
        {"absolute target", post(ours + text, "x").replace(0, 11, "POST http://127.0.0.1/check")},
        {"garbage", "HELLO THERE\r\n\r\n"},
        {"no version", "GET /\r\n\r\n"},
        // Lengths that are no plain number were once read as 0 or as far as they parsed, and
        // the check ran: each counted as a wrong password.
        {"length in letters",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: abc\r\n") + "x"},
        {"length with a sign",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: +1\r\n") + "x"},
        {"length in hex",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: 0x1\r\n") + "x"},
        {"length list",
         plain("POST /check HTTP/1.1", ours + text + "Content-Length: 1, 1\r\n") + "x"},
        // A body without a length was read until the client stopped, with no limit at all.
        {"no length",
         plain("POST /check HTTP/1.1", ours + text) + std::string(kMaxBodyBytes * 4, 'x')},
        {"huge head", plain("GET / HTTP/1.1", "X-Big: " + std::string(40000, 'h') + "\r\n")},
        {"many headers",
         [&] {
             // 4000 short headers, so the head is too large in count even though no single line is
             // long.
             std::string headers;
             for (int i = 0; i < 4000; ++i) {
                 headers += "X-Pad-" + std::to_string(i) + ": pad\r\n";
             }
             return plain("GET / HTTP/1.1", headers);
         }()},
    };
    // Each case gets its own connection. A 5xx answer, or no answer at all (0), fails just as a
    // 2xx would.
    for (const auto& c : cases) {
        const int status = sendRaw(c.request);
        EXPECT_GE(status, 400) << c.name;
        EXPECT_LT(status, 500) << c.name;
    }
    // A page entry would show the server accepted some request as a check, and a changed first
    // answer would show one counted as a wrong try.
    EXPECT_EQ(pages.size(), 0u) << "no request above made a page";
    EXPECT_EQ(check(token, "wrong").body, kFirstWrong) << "no request above counted as a try";
}

// Host must name this server: with the bound port, localhost in any letter case, or the public
// name with or without port 443. A missing Host, a repeated Host or a look-alike suffix gets 400.
// Origin, when present, must match the host; null, foreign or repeated Origins get 403.
TEST_F(HttpHostTest, OnlyTheHostsOwnNamesAndPagesAreServed) {
    const std::string local = hostHeader();
    const struct {
        std::vector<std::string> headers;
        int status;
    } cases[] = {
        {{"Host: " + local}, 200},
        {{"Host: localhost:" + std::to_string(port)}, 200},
        {{"Host: LOCALHOST:" + std::to_string(port)}, 200},
        {{"Host: admin.example.com"}, 200},
        {{"Host: admin.example.com:443"}, 200},
        {{"Host: evil.example"}, 400},
        {{"Host: 127.0.0.1"}, 400},
        {{"Host: 127.0.0.1:1"}, 400},
        {{"Host: admin.example.com.evil.example"}, 400},
        {{}, 400},
        {{"Host: " + local, "Host: evil.example"}, 400},
        {{"Host: " + local, "Origin: http://" + local}, 200},
        {{"Host: admin.example.com", "Origin: https://admin.example.com"}, 200},
        {{"Host: " + local, "Origin: http://evil.example"}, 403},
        {{"Host: " + local, "Origin: null"}, 403},
        {{"Host: " + local, "Origin: http://" + local, "Origin: http://evil.example"}, 403},
    };
    for (const auto& c : cases) {
        // The stylesheet is the probe here because fetching it changes nothing on the host.
        std::string request = "GET /keeperpage.css HTTP/1.1\r\n";
        for (const auto& header : c.headers) {
            request += header + "\r\n";
        }
        EXPECT_EQ(sendRaw(request + "Connection: close\r\n\r\n"), c.status)
            << ::testing::PrintToString(c.headers);
    }
    // A foreign page's check never reaches the document.
    const std::string token = openPage();
    // Even the right password is refused with 403 from a foreign Origin, before any page entry is
    // made.
    const auto foreign = testing::request(
        port, "POST", "/check",
        {{kTokenHeader, token}, {"Content-Type", "text/plain"}, {"Origin", "http://evil.example"}},
        kPassword);
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(pages.size(), 0u);
}

// used has a page entry after its check; unused has only a token. After 31 minutes, both are
// answered 404.
TEST_F(HttpHostTest, ExpiredTokensAreUnknownPages) {
    const std::string used = openPage();
    ASSERT_EQ(check(used, "wrong").status, 200);
    const std::string unused = openPage();
    clock.advance(31min);
    const auto late = check(unused, kPassword);
    EXPECT_EQ(late.status, 404);
    EXPECT_EQ(late.body, "unknown or expired page\n");
    EXPECT_EQ(check(used, "wrong").status, 404) << "a page idle for 30 minutes expires";
}

// Restarts with two failures per minute allowed. Two wrongs from two addresses are answered; a
// third is still answered. After that, the right password is held with Retry-After 2. Each spaced
// try then takes a turn, right or wrong, and the delay doubles while failures go on: 2, then 4,
// then 8 seconds.
TEST_F(HttpHostTest, GuessingIsThrottledHostWideAndTheRightPasswordStillOpens) {
    start(2);
    const std::string first = openPage();
    const std::string second = openPage("127.0.0.2");
    EXPECT_EQ(check(first, "wrong 1").body, kFirstWrong);
    EXPECT_EQ(check(second, "wrong 2", "127.0.0.2").body, kFirstWrong);
    EXPECT_EQ(check(second, "wrong 3", "127.0.0.2").status, 200) << "the first spaced try";
    const auto held = check(first, kPassword);
    EXPECT_EQ(held.status, 429) << "on every page, from every address";
    EXPECT_EQ(held.header("Retry-After"), "2");
    EXPECT_EQ(held.body.find("vlt_suppprt"), std::string::npos);
    clock.advance(2s);
    EXPECT_EQ(check(first, kPassword).body, kOpened) << "its turn has come";
    EXPECT_EQ(check(first, "wrong 4").status, 429) << "the right password took a turn too";
    clock.advance(4s);
    EXPECT_EQ(check(first, "wrong 4").status, 200);
    EXPECT_EQ(check(first, "wrong 5").header("Retry-After"), "4");
    clock.advance(4s);
    EXPECT_EQ(check(first, "wrong 5").status, 200);
    EXPECT_EQ(check(first, "wrong 6").header("Retry-After"), "8")
        << "delays grow while failures go on";
}

// More slow clients than polling threads, from another address: each sends a few bytes of a
// request and then trickles more. They must not hold up anyone else.
TEST_F(HttpHostTest, SlowClientsHoldNoPollingThread) {
    std::vector<int> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(testing::connectTo(port, "127.0.0.2"));
        const std::string start = "GET / HTTP/1.1\r\nHost: " + hostHeader() + "\r\n";
        ::send(slow.back(), start.data(), start.size(), MSG_NOSIGNAL);
    }
    std::atomic<bool> done{false};
    // Adds one byte to each slow head every 100 ms, so none of them finishes and none falls
    // silent.
    std::thread trickle([&] {
        while (!done) {
            for (const int fd : slow) {
                ::send(fd, "X", 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    const auto page = testing::request(port, "GET", "/keeperpage.css");
    done = true;
    trickle.join();
    for (const int fd : slow) {
        ::close(fd);
    }
    EXPECT_EQ(page.status, 200);
}

// Requests sent back to back, the last after the client stopped sending: each is answered,
// in order.
TEST_F(HttpHostTest, PipelinedRequestsAreAllAnswered) {
    // Both heads end with a blank line and carry no Connection: close, so the host must keep
    // reading the same connection after each answer.
    const std::string css = "GET /keeperpage.css HTTP/1.1\r\nHost: " + hostHeader() + "\r\n\r\n";
    const std::string js = "GET /keeperpage.js HTTP/1.1\r\nHost: " + hostHeader() + "\r\n\r\n";
    // Waits for three replies, sent after the client has closed its sending side. The
    // Content-Types show that the answers come in request order.
    const auto replies = testing::exchange(port, css + js + css, 3, true);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].header("Content-Type"), "text/css; charset=utf-8");
    EXPECT_EQ(replies[1].header("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(replies[2].header("Content-Type"), "text/css; charset=utf-8");
}

}  // namespace
}  // namespace keeper
