#pragma once
// Where one HTTP/1.1 request ends in the bytes a connection has sent so far, so a request is
// handed to a worker only once it has arrived whole and a slow sender never holds a worker.
// Request heads end at the first empty line; bodies are as long as their one decimal
// Content-Length. Anything else (a chunked body, an odd or a second length, a body over the
// limit, a head over the limit) is passed on with its head only, to be refused, and ends the
// connection, since where the next request would start is then unknown.
#include <cstddef>
#include <string_view>

namespace keeper {

struct RequestFrame {
    std::size_t size = 0;  // bytes of the request, head and body, when complete
    bool complete = false;
    bool lastOnConnection = false;  // the bytes after it cannot be trusted to start a request
};

[[nodiscard]] RequestFrame frameRequest(std::string_view buffered, std::size_t maxHeadBytes,
                                        std::size_t maxBodyBytes);

}  // namespace keeper
