// The host's HTTP handling, in process on 127.0.0.1 with the real library: good requests work
// and bad ones get a 4xx answer without changing anything.
#include "keeperpage/host/http_host.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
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

const std::string kPassword = "Kp-Secret7x";
// clang-format off
const std::string kLabel2 = "管理者用データ管理プログラムです。一般閲覧者は戻ってください。尚、当管理サイトへはパスワードが必要です。";
// clang-format on
const std::string kFirstWrong =
    R"({"actions":[{"op":"message","text":"incorrect"},{"op":"focus","control":"Text1"}]})";

class HttpHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        port = host.bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        serving = std::thread([this] { host.serve(); });
    }
    void TearDown() override {
        host.stop();
        serving.join();
        for (const auto& line : log) {
            EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        }
    }

    httplib::Client client() const { return httplib::Client("127.0.0.1", port); }

    // Loads the page and returns its token.
    std::string openPage() {
        auto response = client().Get("/");
        EXPECT_TRUE(response);
        if (!response) {
            return {};
        }
        EXPECT_EQ(response->status, 200);
        std::smatch match;
        static const std::regex token(R"re(name="keeperpage-token" content="([0-9a-f]{64})")re");
        EXPECT_TRUE(std::regex_search(response->body, match, token));
        return match.size() > 1 ? match[1].str() : "";
    }

    httplib::Result check(const std::string& token, const std::string& typed) {
        return client().Post("/check", {{kTokenHeader, token}}, typed, "text/plain;charset=UTF-8");
    }

    // A connected socket with a receive time-out of 20 s, or -1.
    int connectRaw() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval wait{20, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Sends bytes as they are and returns the status of the first answer (0 when there was none).
    int sendRaw(const std::string& request) const {
        const int fd = connectRaw();
        std::string answer;
        if (fd >= 0) {
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            char buffer[4096];
            ssize_t n = 0;
            while (answer.find("\r\n\r\n") == std::string::npos &&
                   (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
                answer.append(buffer, static_cast<std::size_t>(n));
            }
        }
        ::close(fd);
        EXPECT_EQ(answer.find(kPassword), std::string::npos);
        return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
    }

    testing::LoadedLibrary library;
    AmbientSettings settings{testing::quickHash(kPassword), "http://support.example.com"};
    PageTable pages{library.factory(),
                    settings,
                    {30min, 100},
                    [] { return std::chrono::steady_clock::now(); },
                    randomToken};
    std::mutex logLock;
    std::vector<std::string> log;
    HttpHost host{pages,
                  loadPageAssets(KEEPERPAGE_PAGE_DIR).assets.value(),
                  {2, 4},
                  [this](std::string_view line) {
                      const std::lock_guard lock(logLock);
                      log.emplace_back(line);
                  }};
    int port = 0;
    std::thread serving;
};

TEST_F(HttpHostTest, PageCarriesTokenControlsAndSecurityHeaders) {
    auto response = client().Get("/");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(response->get_header_value_count("Cache-Control"), 1u);
    EXPECT_NE(response->get_header_value("Content-Security-Policy").find("default-src 'self'"),
              std::string::npos);
    EXPECT_EQ(response->get_header_value("X-Content-Type-Options"), "nosniff");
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
        EXPECT_NE(response->body.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(response->body.find("{{"), std::string::npos);
    for (const char* asset : {"/keeperpage.css", "/keeperpage.js"}) {
        auto file = client().Get(asset);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200) << asset;
        EXPECT_FALSE(file->body.empty());
    }
}

TEST_F(HttpHostTest, ChecksRunInThePagesDocument) {
    const std::string token = openPage();
    auto wrong = check(token, "kp-secret7x");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 200);
    EXPECT_EQ(wrong->body, kFirstWrong);
    EXPECT_EQ(wrong->get_header_value("Cache-Control"), "no-store");
    EXPECT_EQ(wrong->get_header_value("Content-Type"), "application/json; charset=utf-8");

    auto right = check(token, kPassword);
    ASSERT_TRUE(right);
    EXPECT_EQ(
        right->body,
        R"({"actions":[{"op":"open","address":"http://support.example.com/vlt_suppprt/index.htm"}]})");
    EXPECT_EQ(right->body.find(kPassword), std::string::npos);

    ASSERT_TRUE(check(token, "two"));
    auto third = check(token, "three");
    ASSERT_TRUE(third);
    EXPECT_NE(third->body.find("Sorry. Please leave from here."), std::string::npos);
    auto locked = check(token, kPassword);
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->status, 409) << "a locked page has no button to press";
    EXPECT_EQ(locked->body.find("vlt_suppprt"), std::string::npos);
}

TEST_F(HttpHostTest, BadRequestsGet4xxAndChangeNothing) {
    const std::string token = openPage();
    std::string upper = token;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto post = [](const std::string& headers, const std::string& body) {
        return "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const std::string text = "Content-Type: text/plain;charset=UTF-8\r\n";
    const std::string ours = "X-Keeper-Token: " + token + "\r\n";
    const struct {
        const char* name;
        std::string request;
    } cases[] = {
        {"unknown token", post("X-Keeper-Token: " + std::string(64, '0') + "\r\n" + text, "x")},
        {"malformed token", post("X-Keeper-Token: abc\r\n" + text, "x")},
        {"token in capitals", post("X-Keeper-Token: " + upper + "\r\n" + text, "x")},
        {"no token", post(text, "x")},
        {"two tokens", post(ours + ours + text, "x")},
        {"form body", post(ours + "Content-Type: application/x-www-form-urlencoded\r\n", "a=b")},
        {"no content type", post(ours, "x")},
        {"invalid UTF-8", post(ours + text, "\xC3(")},
        {"oversized body", post(ours + text, std::string(kMaxBodyBytes + 1, 'x'))},
        {"oversized length", "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ours + text +
                                 "Content-Length: 99999999999\r\n\r\nx"},
        {"oversized chunked body",
         "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + ours + text +
             "Transfer-Encoding: chunked\r\n\r\n1400\r\n" + std::string(0x1400, 'x') +
             "\r\n0\r\n\r\n"},
        {"negative length", "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ours + text +
                                "Content-Length: -1\r\n\r\nx"},
        {"two lengths", "POST /check HTTP/1.1\r\nHost: 127.0.0.1\r\n" + ours + text +
                            "Content-Length: 1\r\nContent-Length: 5\r\n\r\nwrong"},
        {"GET of the check", "GET /check HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"},
        {"PUT", "PUT /check HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + ours + text +
                    "Content-Length: 1\r\n\r\nx"},
        {"unknown path", "GET /admin HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"},
        {"path outside",
         "GET /../keeperpage.conf HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"},
        {"garbage", "HELLO THERE\r\n\r\n"},
        {"no version", "GET /\r\n\r\n"},
        // Lengths that are no plain number were once read as 0 or as far as they parsed, and
        // the check ran: each counted as a wrong password.
        {"length in letters",
         "POST /check HTTP/1.1\r\nHost: x\r\n" + ours + text + "Content-Length: abc\r\n\r\nx"},
        {"length with a sign",
         "POST /check HTTP/1.1\r\nHost: x\r\n" + ours + text + "Content-Length: +1\r\n\r\nx"},
        {"length in hex",
         "POST /check HTTP/1.1\r\nHost: x\r\n" + ours + text + "Content-Length: 0x1\r\n\r\nx"},
        {"length list",
         "POST /check HTTP/1.1\r\nHost: x\r\n" + ours + text + "Content-Length: 1, 1\r\n\r\nx"},
        // A body without a length was read until the client stopped, with no limit at all.
        {"no length", "POST /check HTTP/1.1\r\nHost: x\r\n" + ours + text + "\r\n" +
                          std::string(kMaxBodyBytes * 4, 'x')},
        // Request heads had no limit: a page load with 200,000 headers was served.
        {"huge head",
         "GET / HTTP/1.1\r\nHost: x\r\n" + std::string(kMaxHeadBytes, 'h') + "\r\n\r\n"},
        {"many headers",
         [] {
             std::string request = "GET / HTTP/1.1\r\nHost: x\r\n";
             for (int i = 0; i < 2000; ++i) {
                 request += "X-Pad-" + std::to_string(i) + ": pad\r\n";
             }
             return request + "\r\n";
         }()},
    };
    for (const auto& c : cases) {
        const int status = sendRaw(c.request);
        EXPECT_GE(status, 400) << c.name;
        EXPECT_LT(status, 500) << c.name;
    }
    EXPECT_EQ(pages.size(), 1u) << "no request above made or dropped a page";
    auto wrong = check(token, "wrong");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->body, kFirstWrong) << "no request above counted as a try";
}

// More slow clients than request threads: each sends a few bytes of a request and then
// trickles more. They used to hold every thread, locking out everyone else.
TEST_F(HttpHostTest, SlowClientsHoldNoRequestThread) {
    std::vector<int> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(connectRaw());
        const std::string start = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        ::send(slow.back(), start.data(), start.size(), MSG_NOSIGNAL);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (const int fd : slow) {
                ::send(fd, "X", 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    auto c = client();
    c.set_read_timeout(30);
    const auto page = c.Get("/keeperpage.css");
    done = true;
    trickle.join();
    for (const int fd : slow) {
        ::close(fd);
    }
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
}

// Requests sent back to back, the last after the client stopped sending: each is answered,
// in order. Only the first used to be; a client that had stopped sending got no answer.
TEST_F(HttpHostTest, PipelinedRequestsAreAllAnswered) {
    const int fd = connectRaw();
    const std::string request = "GET /keeperpage.css HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string three = request + request + request;
    ASSERT_EQ(::send(fd, three.data(), three.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(three.size()));
    ::shutdown(fd, SHUT_WR);
    std::string answers;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        answers.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::size_t count = 0;
    for (auto at = answers.find("HTTP/1.1 200 OK"); at != std::string::npos;
         at = answers.find("HTTP/1.1 200 OK", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 3u);
}

}  // namespace
}  // namespace keeper
