// Where a request ends in what a connection has sent: whole requests only go to a worker, and
// anything whose end cannot be trusted is handed on head-only, to be refused, as the last one.
#include "keeperpage/host/request_framing.h"

#include <gtest/gtest.h>

#include <string>

namespace keeper {
namespace {

using namespace std::string_literals;

// Small limits so the cases can reach them: a head of at most 256 bytes and a body of at most 16.
constexpr std::size_t kHead = 256;
constexpr std::size_t kBody = 16;

TEST(RequestFramingTest, FindsTheEndOfEachRequest) {
    const std::string get = "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    // The header name is in mixed case, so Content-Length is found whatever its case.
    const std::string post = "POST /check HTTP/1.1\r\ncontent-LENGTH: 5\r\n\r\n";
    // The request line passes kHead before it ends, so only kHead bytes are handed on.
    const std::string longLine = "GET /" + std::string(300, 'a') + " HTTP/1.1\r\n\r\n";
    // `size` is the length of the first request. For the body at the limit, 17 + 20 + 2 = 39 head
    // bytes plus 16 body bytes give 55; a body over the limit, or a length that is not plain
    // digits, hands on only the 39-byte head and marks it last.
    const struct {
        const char* name;
        std::string buffered;
        std::size_t size;
        bool complete;
        bool last;
    } cases[] = {
        {"nothing yet", "", 0, false, false},
        {"request line begun", "GET /keeper", 0, false, false},
        {"head not ended", "GET / HTTP/1.1\r\nHost: x\r\n", 0, false, false},
        {"whole head", get, get.size(), true, false},
        {"next request behind it", get + "GET /x HT", get.size(), true, false},
        {"request line ending in LF", "GET / HTTP/1.0\n\r\n", 17, true, false},
        {"body still coming", post + "abc", 0, false, false},
        {"whole body", post + "abcde", post.size() + 5, true, false},
        {"pipelined after the body", post + "abcdeGET", post.size() + 5, true, false},
        {"body at the limit",
         "POST / HTTP/1.1\r\nContent-Length: 16\r\n\r\n" + std::string(16, 'b'), 39 + 16, true,
         false},
        {"body over the limit", "POST / HTTP/1.1\r\nContent-Length: 17\r\n\r\nb", 39, true, true},
        {"length in letters", "POST / HTTP/1.1\r\nContent-Length: abc\r\n\r\nabc", 40, true, true},
        {"length with a sign", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\nx", 39, true, true},
        {"length list", "POST / HTTP/1.1\r\nContent-Length: 1, 1\r\n\r\nx", 41, true, true},
        {"empty length", "POST / HTTP/1.1\r\nContent-Length:\r\n\r\nx", 36, true, true},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx", 57,
         true, true},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nx", 47, true, true},
        {"garbage line", "\x16\x03\x01\x02\x00 hello\n more"s, 12, true, true},
        {"lower-case method", "get / HTTP/1.1\r\n", 16, true, true},
        {"method begun", "GE", 0, false, false},
        {"target begun", "GET /keeperpage.c", 0, false, false},
        {"binary without a line end", "\x16\x03\x01\x02\x00\xff"s, 6, true, true},
        {"control character in the line", "GET /\x01", 6, true, true},
        {"no version", "GET /\r\n", 7, true, true},
        {"two blanks", "GET  / HTTP/1.1\r\n", 17, true, true},
        {"request line too long", longLine, kHead, true, true},
        {"head never ends", "GET / HTTP/1.1\r\n" + std::string(kHead, 'h'), kHead, true, true},
    };
    // A malformed request line is cut at its first line end (12 bytes in the garbage case), or at
    // everything buffered when it has no line end.
    for (const auto& c : cases) {
        const RequestFrame frame = frameRequest(c.buffered, kHead, kBody);
        EXPECT_EQ(frame.complete, c.complete) << c.name;
        // Size and lastOnConnection mean something only for a complete frame; an incomplete one
        // just waits for more bytes.
        if (c.complete) {
            EXPECT_EQ(frame.size, c.size) << c.name;
            EXPECT_EQ(frame.lastOnConnection, c.last) << c.name;
        }
    }
}

}  // namespace
}  // namespace keeper
