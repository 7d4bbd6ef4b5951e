// The connection pump on socket pairs, with a stand-in for the HTTP answering: requests reach a
// worker only when whole, slow requests have workers of their own, stalled requests and
// connections past the limit are refused with a proper answer.
#include "keeperpage/host/connection_pump.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

namespace keeper {
namespace {

using namespace std::chrono_literals;

class ConnectionPumpTest : public ::testing::Test {
  protected:
    static ConnectionPump::Limits limits() {
        // One ordinary worker and one slow worker, 8 connections, a 64-byte body cap, and 20 s
        // timeouts that never fire unless a test shortens them.
        return {.workers = 1,
                .slowWorkers = 1,
                .maxConnections = 8,
                .maxHeadBytes = 1024,
                .maxBodyBytes = 64,
                .maxRequestsPerConnection = 100,
                .idleTimeout = 20s,
                .requestTimeout = 20s,
                .writeTimeout = 20s};
    }

    // A connection to the pump: the test's end of a socket pair, or -1.
    int connect(ConnectionPump& pump) {
        int ends[2] = {-1, -1};
        // The pump adopts ends[1] and the test keeps ends[0]; the 20 s receive timeout keeps every
        // test read from blocking for ever.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            return -1;
        }
        const timeval wait{20, 0};
        ::setsockopt(ends[0], SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        pump.adopt(ends[1]);
        opened.push_back(ends[0]);
        return ends[0];
    }

    static void send(int fd, const std::string& bytes) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE.
        ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }

    // Everything until the pump closes the connection (or 20 s pass).
    static std::string readToEnd(int fd) {
        std::string all;
        char buffer[512];
        ssize_t n = 0;
        // Stops when recv returns 0 (the pump closed the connection) or -1 (the receive timeout
        // ran out).
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    static std::string readSome(int fd, std::size_t size) {
        std::string all;
        char buffer[512];
        ssize_t n = 0;
        // Stops once at least size bytes have arrived; one chunk may carry more than that.
        while (all.size() < size && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
            all.append(buffer, static_cast<std::size_t>(n));
        }
        return all;
    }

    void TearDown() override {
        // Only the test's ends are closed here; the pump adopted the other ends.
        for (const int fd : opened) {
            ::close(fd);
        }
    }

    std::vector<int> opened;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ConnectionPump::Serve serve = [this](int, std::string_view request, bool last,
                                         std::string& out) {
        // A SLOW request blocks its worker until the test releases it, then both kinds append a
        // marker the tests match on.
        if (request.starts_with("SLOW")) {
            released.wait_for(30s);  // bounded, so a failed test cannot hang the pump's stop
        }
        out += request.starts_with("SLOW") ? "slow;" : "quick;";
        return !last;
    };
    ConnectionPump::IsSlow isSlow = [](std::string_view r) { return r.starts_with("SLOW"); };
};

// One SLOW request takes the slow worker and two wait, but the quick request still gets its 6-byte
// "quick;" from the ordinary worker.
TEST_F(ConnectionPumpTest, QuickRequestsDoNotWaitBehindSlowOnes) {
    ConnectionPump pump(limits(), serve, isSlow);
    std::vector<int> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(connect(pump));
        send(slow.back(), "SLOW /check HTTP/1.1\r\n\r\n");
    }
    const int quick = connect(pump);
    send(quick, "GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(readSome(quick, 6), "quick;") << "answered while every slow worker is busy";
    release.set_value();
    for (const int fd : slow) {
        EXPECT_EQ(readSome(fd, 5), "slow;");
    }
    pump.stop();
}

// Four connections send a head with no blank line, so none of those requests is whole. The fifth
// connection's two pipelined requests are still both answered in order, 12 bytes in all.
TEST_F(ConnectionPumpTest, HalfSentRequestsHoldNoWorker) {
    ConnectionPump pump(limits(), serve, isSlow);
    for (int i = 0; i < 4; ++i) {
        send(connect(pump), "GET / HTTP/1.1\r\nX-Wait: ");
    }
    const int whole = connect(pump);
    send(whole, "GET / HTTP/1.1\r\n\r\nGET /second HTTP/1.1\r\n\r\n");
    EXPECT_EQ(readSome(whole, 12), "quick;quick;");
    release.set_value();
    pump.stop();
}

TEST_F(ConnectionPumpTest, StalledRequestGetsATimeoutAnswer) {
    auto shortWait = limits();
    shortWait.requestTimeout = 100ms;
    ConnectionPump pump(shortWait, serve, isSlow);
    const int stalled = connect(pump);
    // Content-Length promises 10 body bytes but only 3 arrive; after 100 ms the pump answers 408
    // and closes, so readToEnd returns.
    send(stalled, "POST /check HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    EXPECT_TRUE(readToEnd(stalled).starts_with("HTTP/1.1 408 Request Timeout\r\n"));
    release.set_value();
    pump.stop();
}

TEST_F(ConnectionPumpTest, ConnectionsPastTheLimitAreRefused) {
    auto two = limits();
    two.maxConnections = 2;
    ConnectionPump pump(two, serve, isSlow);
    const int first = connect(pump);
    const int second = connect(pump);
    send(first, "GET / HTTP/1.1\r\n\r\n");
    // Reading first's answer shows the pump has adopted both connections before the third arrives.
    EXPECT_EQ(readSome(first, 6), "quick;");  // both are taken now
    const int third = connect(pump);
    // The third connection is past the limit: it gets a 503 and is closed, while second is still
    // served.
    EXPECT_TRUE(readToEnd(third).starts_with("HTTP/1.1 503 Service Unavailable\r\n"));
    send(second, "GET / HTTP/1.1\r\n\r\n");
    EXPECT_EQ(readSome(second, 6), "quick;");
    release.set_value();
    pump.stop();
}

}  // namespace
}  // namespace keeper
