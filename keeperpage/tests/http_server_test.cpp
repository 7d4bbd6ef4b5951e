// The server layer on 127.0.0.1 with small handlers of its own: connections that half-close or
// reset are forgotten at once, pipelined requests keep their order, the limits per address and
// overall make the longest-idle connection give way, slow requests are cut off, bodies are wiped
// and deferred answers free the polling threads.
#include "keeperpage/host/http_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

// Host: test is enough here, because the handlers below do no Host check.
std::string get(const std::string& path, const std::string& more = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + more + "\r\n";
}

// Closes with a reset rather than an orderly end.
void reset(int fd) {
    // A linger of zero seconds makes close send a reset instead of an orderly end.
    const linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
}

// Whether the server ends the connection (an orderly end or a reset) within `wait`, after
// whatever it still sends.
bool endedByServer(int fd, std::chrono::milliseconds wait = 3s, std::string* sent = nullptr) {
    // Polls until the deadline, reads what has come in, and repeats. An empty read means an
    // orderly end; ECONNRESET means a reset. A poll timeout or poll error counts as the connection
    // still being open.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd probe{fd, POLLIN, 0};
        // The time left is clamped at zero, so a passed deadline, or a 0 ms wait, only checks what
        // has already arrived.
        if (::poll(&probe, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) != 1) {
            return false;
        }
        char buffer[4096];
        // MSG_DONTWAIT keeps a readiness report with no data, or an error other than a reset, from
        // blocking; the loop then polls again.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            return true;
        }
        if (n > 0 && sent != nullptr) {
            sent->append(buffer, static_cast<std::size_t>(n));
        }
    }
}

class HttpServerTest : public ::testing::Test {
  protected:
    // Releases every deferred worker before stopping, so none stays stuck waiting for its turn
    // while the server shuts down.
    void TearDown() override {
        release();
        if (server) {
            server->stop();
        }
    }

    // The head handler sees only headers: X-Refuse answers 403 there, and nullopt lets the request
    // go on. The whole handler keeps each body, defers /defer and echoes every other path as
    // path:body. answered counts the answers given. The server's clock is the ms counter.
    void start(HttpServer::Limits limits) {
        server = std::make_unique<HttpServer>(
            limits,
            HttpServer::Handlers{
                .head = [](const HttpRequest& request) -> std::optional<HttpAnswer> {
                    if (!request.headers("X-Refuse").empty()) {
                        return HttpAnswer{403, "text/plain", "refused\n", {}, false};
                    }
                    return std::nullopt;
                },
                .whole = [this](const HttpRequest& request) -> std::optional<HttpAnswer> {
                    {
                        const std::lock_guard guard(lock);
                        // Holding the shared body past the answer lets the wipe test inspect its
                        // bytes once the server is done with them.
                        bodies.push_back(request.body());
                    }
                    if (request.path() == "/defer") {
                        // The worker waits until opened passes its turn, so each open() releases
                        // one deferred answer in arrival order. It then reads clientGone, answers,
                        // and returns what it saw through its future.
                        const Deferred later = request.defer();
                        const std::lock_guard guard(lock);
                        // The turn is read and the future pushed under the same lock, so the turn
                        // matches the future's index in deferred.
                        const int turn = deferrals.load();
                        deferred.push_back(std::async(std::launch::async, [this, later, turn] {
                            while (opened.load() <= turn) {
                                std::this_thread::sleep_for(1ms);
                            }
                            const bool gone = later.clientGone();
                            later.answer(
                                {200, "text/plain", gone ? "gone\n" : "late\n", {}, false});
                            return gone;
                        }));
                        ++deferrals;
                        // nullopt after defer means the answer comes later, from the worker
                        // through later.answer.
                        return std::nullopt;
                    }
                    return HttpAnswer{
                        200,
                        "text/plain",
                        std::string(request.path()) + ":" + std::string(request.body()->view()),
                        {},
                        false};
                },
                .answered = [this](const HttpRequest&, int) { ++answered; }},
            [this] { return std::chrono::steady_clock::time_point{} + ms.load() * 1ms; });
        std::string error;
        port = server->start("127.0.0.1", 0, &error);
        ASSERT_GT(port, 0) << error;
    }

    // Lets every deferred answer go; open() lets the next one go.
    void release() { opened = 1 << 20; }
    void open() { ++opened; }

    // Waits up to two seconds for the register to hold `open` connections.
    bool settlesAt(std::size_t open) {
        // At most 200 waits of 10 ms, which is two seconds.
        for (int i = 0; i < 200 && server->counts().open != open; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return server->counts().open == open;
    }

    // maxBodyBytes of 16 lets the 11-byte body through and refuses a 17-byte one. The reap
    // interval is short so that closing connections is noticed quickly.
    static HttpServer::Limits limits() {
        return {.threads = 2,
                .maxConnections = 64,
                .perAddress = 64,
                .memoryPerConnection = 16 * 1024,
                .maxBodyBytes = 16,
                .inactivity = 30s,
                .requestTimeout = 10s,
                .reapInterval = 20ms};
    }

    // Milliseconds since the zero time point. Tests move it to age requests, and then call reap
    // themselves.
    std::atomic<std::int64_t> ms{0};
    std::unique_ptr<HttpServer> server;
    int port = 0;
    std::atomic<int> answered{0};
    std::atomic<int> deferrals{0};
    std::mutex lock;
    std::vector<std::shared_ptr<SecretBuffer>> bodies;
    std::atomic<int> opened{0};
    // Futures from std::async; each one's destructor waits for its worker to finish.
    std::vector<std::future<bool>> deferred;
};

// Fifty rounds of three endings: a closing answer to a client that has half-closed, a reset after
// a request, and a reset with nothing sent. The register must drop to zero, and the server must
// still answer.
TEST_F(HttpServerTest, HalfClosedAndResetConnectionsAreForgottenAtOnce) {
    start(limits());
    for (int i = 0; i < 50; ++i) {
        // An answer that closes the connection, to a client that has stopped sending.
        const auto replies = testing::exchange(port, get("/a", "Connection: close\r\n"), 1, true);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].body, "/a:");
        // A request, and a reset before its answer can be read.
        int fd = testing::connectTo(port);
        const std::string request = get("/b");
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        reset(fd);
        // A reset before anything was sent.
        fd = testing::connectTo(port);
        reset(fd);
    }
    EXPECT_TRUE(settlesAt(0)) << server->counts().open << " connections still held";
    EXPECT_EQ(testing::request(port, "GET", "/after").status, 200);
}

// A client that resets or stops sending while its answer is worked on will never read it:
// libmicrohttpd ends such a connection when it is resumed. The worker can tell, and skip the work.
TEST_F(HttpServerTest, ClientThatLeavesWhileItsAnswerIsWorkedOnIsForgotten) {
    // The first round resets the client; the second only stops its sending. Both leave while their
    // deferred answer waits.
    start(limits());
    for (const bool resets : {true, false}) {
        const int fd = testing::connectTo(port);
        const std::string request = get("/defer");
        ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        // Waits for this round's deferral: while deferrals is 0 in the first round, and while it
        // is 1 in the second.
        while (deferrals.load() == (resets ? 0 : 1)) {
            std::this_thread::sleep_for(5ms);
        }
        if (resets) {
            reset(fd);
        } else {
            ::shutdown(fd, SHUT_WR);
        }
        // Gives the server time to notice the client leaving before open() releases the worker for
        // this turn.
        std::this_thread::sleep_for(50ms);
        open();
        const std::lock_guard guard(lock);
        // true means clientGone saw the departure before the answer was sent.
        EXPECT_TRUE(deferred.back().get()) << (resets ? "reset" : "half-closed");
        if (!resets) {
            // A half-closed client must still have its connection ended by the server, not left
            // open.
            EXPECT_TRUE(endedByServer(fd));
            ::close(fd);
        }
    }
    EXPECT_TRUE(settlesAt(0));
}

// With one polling thread, a request whose answer is deferred must not stop another request from
// being answered.
TEST_F(HttpServerTest, DeferredAnswersLeaveThePollingThreadsFree) {
    auto few = limits();
    few.threads = 1;
    start(few);
    auto late = std::async(std::launch::async, [this] {
        return testing::exchange(port, get("/defer", "Connection: close\r\n"), 1);
    });
    while (deferrals.load() == 0) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(testing::request(port, "GET", "/now").body, "/now:")
        << "answered while the other request waits";
    release();
    const auto replies = late.get();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].body, "late\n");
    const std::lock_guard guard(lock);
    // false: this client stayed until its late answer came.
    EXPECT_FALSE(deferred[0].get());
}

TEST_F(HttpServerTest, PipelinedRequestsAreAnsweredInOrder) {
    start(limits());
    const auto replies = testing::exchange(port, get("/1") + get("/2") + get("/3"), 3, true);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].body, "/1:");
    EXPECT_EQ(replies[1].body, "/2:");
    EXPECT_EQ(replies[2].body, "/3:");
    EXPECT_TRUE(settlesAt(0));
}

// "secret-word" is 11 bytes, which matches its Content-Length. Both pipelined requests reach the
// handler, so two bodies are kept. Once answered, the first has size 0 and every byte of its
// capacity is zero.
TEST_F(HttpServerTest, BodiesAreWipedOnceAnsweredAndBoundedInSize) {
    start(limits());
    const std::string post =
        "POST /p HTTP/1.1\r\nHost: test\r\nContent-Length: 11\r\n\r\nsecret-word";
    const auto replies = testing::exchange(port, post + get("/q"), 2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].body, "/p:secret-word");
    {
        const std::lock_guard guard(lock);
        ASSERT_EQ(bodies.size(), 2u);
        const auto& body = *bodies[0];
        EXPECT_EQ(body.size(), 0u);
        // The view spans the capacity, not the size, so it covers bytes past the cleared length.
        const std::string_view all(body.view().data(), body.capacity());
        EXPECT_EQ(all.find_first_not_of('\0'), std::string_view::npos) << "every byte zeroed";
    }
    // 17 bytes is one past maxBodyBytes, so the answer is 413 with Connection: close. The
    // following GET may never be answered, hence ASSERT_GE.
    const std::string big =
        "POST /p HTTP/1.1\r\nHost: test\r\nContent-Length: 17\r\n\r\n" + std::string(17, 'x');
    const auto refused = testing::exchange(port, big + get("/q"), 2);
    ASSERT_GE(refused.size(), 1u);
    EXPECT_EQ(refused[0].status, 413);
    EXPECT_EQ(refused[0].header("Connection"), "close");
}

// A 403 from the head handler ends the connection. The pipelined /next is never read, and the
// whole handler never runs.
TEST_F(HttpServerTest, RefusedHeadsEndTheConnection) {
    start(limits());
    const std::string refused =
        "POST /r HTTP/1.1\r\nHost: test\r\nX-Refuse: 1\r\n"
        "Content-Length: 5\r\n\r\nabcde";
    const auto replies = testing::exchange(port, refused + get("/next"), 2);
    ASSERT_EQ(replies.size(), 1u) << "nothing after a refused request is read";
    EXPECT_EQ(replies[0].status, 403);
    const std::lock_guard guard(lock);
    EXPECT_TRUE(bodies.empty()) << "the refused request never reached the handler";
}

TEST_F(HttpServerTest, ConnectionsPerAddressAreCapped) {
    auto capped = limits();
    capped.perAddress = 3;
    start(capped);
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(testing::connectTo(port, "127.0.0.2"));
    }
    ASSERT_TRUE(settlesAt(3));
    const int extra = testing::connectTo(port, "127.0.0.2");
    EXPECT_TRUE(endedByServer(extra)) << "a fourth from the same address is turned away";
    ::close(extra);
    EXPECT_EQ(testing::request(port, "GET", "/other", {}, {}, "127.0.0.3").status, 200);
    for (const int fd : held) {
        ::close(fd);
    }
}

// The eight connections alternate between two addresses, so the per-address cap of 64 plays no
// part. Each is allowed to settle before the next opens, so their order is their age.
TEST_F(HttpServerTest, AtTheLimitTheLongestIdleConnectionMakesRoom) {
    auto small = limits();
    small.maxConnections = 16;  // from 8 open on, newcomers make room
    start(small);
    std::vector<int> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(testing::connectTo(port, i % 2 == 0 ? "127.0.0.2" : "127.0.0.3"));
        ASSERT_TRUE(settlesAt(held.size()));
    }
    // The oldest has sent part of a request: it is not idle, so the next oldest goes.
    ASSERT_EQ(::send(held[0], "GET /slow HT", 12, MSG_NOSIGNAL), 12);
    std::this_thread::sleep_for(50ms);
    const auto reply = testing::request(port, "GET", "/newcomer");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(endedByServer(held[1])) << "the longest-idle connection was closed";
    // held[0] must stay open for 200 ms. held[2] is checked without waiting, to confirm that only
    // one connection was evicted.
    EXPECT_FALSE(endedByServer(held[0], 200ms)) << "one that had sent something stays";
    EXPECT_FALSE(endedByServer(held[2], 0ms));
    EXPECT_GE(server->counts().evicted, 1u);
    for (const int fd : held) {
        ::close(fd);
    }
}

// All eight hold a partial request, so none is idle. The newcomer gets 503 with Retry-After 1, and
// the refused count rises.
TEST_F(HttpServerTest, WithNothingIdleNewcomersAreTurnedAwayWith503) {
    auto small = limits();
    small.maxConnections = 16;
    start(small);
    std::vector<int> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(testing::connectTo(port));
        ASSERT_EQ(::send(held.back(), "GET /slow HT", 12, MSG_NOSIGNAL), 12);
        ASSERT_TRUE(settlesAt(held.size()));
    }
    std::this_thread::sleep_for(50ms);
    const auto reply = testing::request(port, "GET", "/newcomer");
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.header("Retry-After"), "1");
    EXPECT_GE(server->counts().refused, 1u);
    for (const int fd : held) {
        ::close(fd);
    }
}

// One connection trickles its head and one sends nothing. Reap is called right after each clock
// move, so the checks follow the moves at once. At 9000 ms the trickling one is kept; a new header
// line does not restart its time. At 10000 ms it gets 408 and the silent one is closed with no
// bytes, making two timeouts.
TEST_F(HttpServerTest, RequestsMustArriveWithinTheirTime) {
    start(limits());
    const int trickling = testing::connectTo(port);
    ASSERT_EQ(::send(trickling, "GET /slow HTTP/1.1\r\n", 20, MSG_NOSIGNAL), 20);
    const int silent = testing::connectTo(port);
    ASSERT_TRUE(settlesAt(2));
    ms += 9000;
    server->reap();
    ASSERT_EQ(::send(trickling, "X-More: 1\r\n", 11, MSG_NOSIGNAL), 11);
    EXPECT_FALSE(endedByServer(trickling, 100ms)) << "nine seconds are allowed";
    ms += 1000;
    server->reap();
    std::string told;
    EXPECT_TRUE(endedByServer(trickling, 3s, &told))
        << "however slowly it trickles, ten are the limit";
    EXPECT_TRUE(told.starts_with("HTTP/1.1 408 Request Timeout\r\n")) << told;
    told.clear();
    EXPECT_TRUE(endedByServer(silent, 3s, &told));
    EXPECT_EQ(told, "") << "a connection that sent nothing is closed without a word";
    EXPECT_EQ(server->counts().timedOut, 2u);
    ::close(trickling);
    ::close(silent);
    EXPECT_TRUE(settlesAt(0));
    EXPECT_EQ(testing::request(port, "GET", "/after").status, 200);
}

}  // namespace
}  // namespace keeper
