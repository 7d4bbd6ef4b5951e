#pragma once

#include <string>
#include <string_view>

namespace rp {

struct HttpResponse {
    enum class Outcome {
        Completed,  // a response came back; see status and body
        Failed,     // no connection, host not found, TLS error, bad address
        TimedOut,
        TooLarge,  // the body passed the client's size limit
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;    // HTTP status of a completed response
    std::string body;  // bytes exactly as received
};

// A synchronous HTTP GET with a bounded time-out and body size.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    [[nodiscard]] virtual HttpResponse get(std::string_view url) = 0;
};

}  // namespace rp
