// Where a request ends in what a connection has sent: whole requests only go to a worker, and
// anything whose end cannot be trusted is handed on head-only, to be refused, as the last one.
#include "keeperpage/host/request_framing.h"

#include <gtest/gtest.h>

#include <string>

namespace keeper {
namespace {

using namespace std::string_literals;

constexpr std::size_t kHead = 256;
constexpr std::size_t kBody = 16;

TEST(RequestFramingTest, FindsTheEndOfEachRequest) {
    const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST /check HTTP/1.1\r\ncontent-LENGTH: 5\r\n\r\n";
    const std::string longLine = "GET /" + std::string(300, 'a') + " HTTP/1.1\r\n\r\n";
    const struct {
        const char* name;
        std::string buffered;
        bool complete;
        std::size_t size;
        bool last;
    } cases[] = {
        {"nothing yet", "", false, 0, false},
        {"request line begun", "GET /keeper", false, 0, false},
        {"head not ended", "GET / HTTP/1.1\r\nHost: x\r\n", false, 0, false},
        {"whole head", get, true, get.size(), false},
        {"next request behind it", get + "GET /x HT", true, get.size(), false},
        {"request line ending in LF", "GET / HTTP/1.0\n\r\n", true, 17, false},
        {"body still coming", post + "abc", false, 0, false},
        {"whole body", post + "abcde", true, post.size() + 5, false},
        {"pipelined after the body", post + "abcdeGET", true, post.size() + 5, false},
        {"body at the limit",
         "POST / HTTP/1.1\r\nContent-Length: 16\r\n\r\n" + std::string(16, 'b'), true, 39 + 16,
         false},
        {"body over the limit", "POST / HTTP/1.1\r\nContent-Length: 17\r\n\r\nb", true, 39, true},
        {"length in letters", "POST / HTTP/1.1\r\nContent-Length: abc\r\n\r\nabc", true, 40, true},
        {"length with a sign", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\nx", true, 39, true},
        {"length list", "POST / HTTP/1.1\r\nContent-Length: 1, 1\r\n\r\nx", true, 41, true},
        {"empty length", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\nx", true, 36, true},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", true,
         57, true},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx", true, 47, true},
        {"garbage line", "\x16\x03\x01\x02\x00 hello\n more"s, true, 12, true},
        {"lower-case method", "get / HTTP/1.1\r\n", true, 16, true},
        {"no version", "GET /\r\n", true, 7, true},
        {"two blanks", "GET  / HTTP/1.1\r\n", true, 17, true},
        {"request line too long", longLine, true, kHead, true},
        {"head never ends", "GET / HTTP/1.1\r\n" + std::string(kHead, 'h'), true, kHead, true},
    };
    for (const auto& c : cases) {
        const RequestFrame frame = frameRequest(c.buffered, kHead, kBody);
        EXPECT_EQ(frame.complete, c.complete) << c.name;
        if (c.complete) {
            EXPECT_EQ(frame.size, c.size) << c.name;
            EXPECT_EQ(frame.lastOnConnection, c.last) << c.name;
        }
    }
}

}  // namespace
}  // namespace keeper
