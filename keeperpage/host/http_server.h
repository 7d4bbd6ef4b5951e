#pragma once
// The HTTP server the host runs on. GNU libmicrohttpd accepts the connections and parses the
// requests with its own limits (connections overall and per client address, an inactivity
// time-out, a fixed memory pool per connection) on a pool of polling threads, each with an epoll
// set of its own; handlers run on those threads and must not block. Around it this class keeps a
// register of the open connections, so that
//   - a request must arrive whole within requestTimeout of the connection opening or of its
//     previous answer, however slowly it trickles in;
//   - once the connections reach their limit, the connection that has waited longest without
//     sending a byte is closed to make room for a new one, rather than the new one being refused;
//   - a connection whose client has stopped sending (half-closed) or reset it is closed as soon
//     as it has no answer left to send: libmicrohttpd on its own keeps such a connection until
//     its inactivity time-out, as it does not look for the end of input between requests;
//   - a request whose answer takes long (a password check) is answered from another thread while
//     its connection is suspended, so it never holds a polling thread.
// A request body is copied into a SecretBuffer, and libmicrohttpd's own copy is wiped as soon as
// it has been copied; the buffer is wiped once the request has been answered.
#include <sys/socket.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "keeperpage/host/secret_buffer.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace keeper {

struct HttpAnswer {
    int status = 200;
    std::string contentType;  // none when empty
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool close = false;  // end the connection after this answer
};

// Answers one request later, from any thread. Copies share the request; the first answer wins,
// and when the last copy goes without an answer the request gets a 500.
class Deferred {
  public:
    struct Ticket;
    explicit Deferred(std::shared_ptr<Ticket> ticket) : ticket_(std::move(ticket)) {}
    void answer(HttpAnswer answer) const;
    // Whether the client has reset the connection or ended its side of it. libmicrohttpd ends
    // such a connection as soon as it resumes it, so the answer would never be read and the
    // work behind it can be skipped.
    [[nodiscard]] bool clientGone() const;

  private:
    std::shared_ptr<Ticket> ticket_;
};

// One request, valid during a handler call on a polling thread.
class HttpRequest {
  public:
    struct Parts {
        MHD_Connection* connection;
        std::string_view method;
        std::string_view path;    // decoded, without the query
        std::string_view target;  // as sent on the request line
        std::string_view version;
        std::string_view clientAddress;
    };
    HttpRequest(const Parts& parts, std::shared_ptr<SecretBuffer> body,
                std::function<Deferred()> defer)
        : parts_(parts), body_(std::move(body)), defer_(std::move(defer)) {}

    [[nodiscard]] std::string_view method() const { return parts_.method; }
    [[nodiscard]] std::string_view path() const { return parts_.path; }
    [[nodiscard]] std::string_view target() const { return parts_.target; }
    [[nodiscard]] std::string_view version() const { return parts_.version; }
    [[nodiscard]] std::string_view clientAddress() const { return parts_.clientAddress; }
    // Every value of a request header, in order; names compare without regard to case.
    [[nodiscard]] std::vector<std::string_view> headers(std::string_view name) const;
    // The body received so far (all of it once the request is whole); may be empty.
    [[nodiscard]] const std::shared_ptr<SecretBuffer>& body() const { return body_; }
    // Suspends the connection; its answer comes through the returned handle. Only while the
    // whole request is being handled.
    [[nodiscard]] Deferred defer() const { return defer_(); }

  private:
    Parts parts_;
    std::shared_ptr<SecretBuffer> body_;
    std::function<Deferred()> defer_;
};

class HttpServer {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Limits {
        std::size_t threads = 16;           // polling threads
        std::size_t maxConnections = 1024;  // open at once, over all addresses
        std::size_t perAddress = 32;        // open at once from one client address
        // The pool holding a connection's request head, body and answer head. Above 32 KiB
        // libmicrohttpd maps it from the system and unmaps it when the connection ends, so a
        // request cut off in the middle leaves nothing of it in freed memory either.
        std::size_t memoryPerConnection = std::size_t{36} * 1024;
        std::size_t maxBodyBytes = 4096;
        // A connection that moves no byte this long goes (a client that stops reading its
        // answer). Longer than requestTimeout, so a request cut off for being late is told so.
        std::chrono::seconds inactivity{15};
        std::chrono::seconds requestTimeout{10};
        std::chrono::milliseconds reapInterval{100};  // 0: reap() is called by hand
    };
    struct Handlers {
        // The request head has arrived. An answer refuses the request at once; its body is then
        // not read and the connection ends after the answer.
        std::function<std::optional<HttpAnswer>(const HttpRequest&)> head;
        // The whole request has arrived: the answer, or nullopt after request.defer().
        std::function<std::optional<HttpAnswer>(const HttpRequest&)> whole;
        // One line per answered request, for the log.
        std::function<void(const HttpRequest&, int status)> answered;
    };
    struct Counts {
        std::size_t open = 0;      // connections in the register
        std::size_t evicted = 0;   // closed to make room for a new one
        std::size_t timedOut = 0;  // closed for not sending their request in time
        std::size_t refused = 0;   // new connections turned away with 503: nothing to evict
        std::size_t ended = 0;     // closed after their client half-closed or reset them
        std::size_t busy = 0;      // a whole request is being answered
    };

    HttpServer(Limits limits, Handlers handlers, Clock clock);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on address (numeric IPv4 or IPv6, or "localhost") and port (0: any free one) and
    // starts serving. Returns the port, or -1 with the reason in *error.
    [[nodiscard]] int start(const std::string& address, int port, std::string* error);
    // Starts serving without a listening socket: connections come through adopt(). With no
    // polling threads the caller runs the server, one pass at a time, with run().
    [[nodiscard]] bool startDetached(std::string* error);
    // Serves a connected socket accepted elsewhere (and closes it when done).
    [[nodiscard]] bool adopt(int socket, const sockaddr* peer, socklen_t peerLength);
    // One pass over the connections, when the server has no polling threads of its own: reads
    // and handles what has come, and sends what it can, without waiting.
    void run();
    // Whether every deferred request has been answered.
    [[nodiscard]] bool settled() const { return outstanding_.load() == 0; }
    // Ends serving. Every deferred request must have been answered before.
    void stop();
    // Closes connections past their deadline, and idle ones whose client has ended its side (seen
    // idle by two calls in a row); runs on its own every reapInterval.
    void reap();
    [[nodiscard]] Counts counts();

  private:
    struct Connection;
    struct Exchange;
    struct Callbacks;
    friend struct Callbacks;

    static Connection* connectionOf(MHD_Connection* mhd);
    void connectionStarted(MHD_Connection* mhd, void** context);
    void connectionClosed(void** context);
    void requestStarted(MHD_Connection* mhd, std::string_view target);
    void requestCompleted(MHD_Connection* mhd);
    int access(MHD_Connection* mhd, const char* url, const char* method, const char* version,
               const char* upload, std::size_t* uploadSize);
    int send(MHD_Connection* mhd, Connection& c, const HttpAnswer& answer);
    Deferred suspend(MHD_Connection* mhd, Connection& c);
    bool launch(unsigned flags, const sockaddr* address, int port, std::string* error);
    [[nodiscard]] HttpRequest requestOf(MHD_Connection* mhd, Connection& c, const char* url,
                                        const char* method, const char* version);

    // Under lock_: connection states.
    void wait(Connection& c);
    void receive(Connection& c);
    void leaveLists(Connection& c);
    void doom(Connection& c);
    bool evictOneFor(const Connection& newcomer);

    const Limits limits_;
    const Handlers handlers_;
    const Clock clock_;
    MHD_Daemon* daemon_ = nullptr;

    std::mutex lock_;                   // guards the register
    std::list<Connection*> waiting_;    // no request under way, longest waiting first
    std::list<Connection*> receiving_;  // a request head has come, the rest has not
    std::size_t open_ = 0;
    std::size_t doomed_ = 0;  // shut down, not yet closed by libmicrohttpd
    Counts counts_;
    std::atomic<std::size_t> outstanding_{0};  // deferred requests not yet answered

    std::mutex reaperLock_;
    std::condition_variable reaperWake_;
    bool stopping_ = false;
    std::thread reaper_;
};

}  // namespace keeper
