/*
 * Connects httplib's server to the connection pump. Each accepted socket goes to pump_.adopt. When
 * the pump has a whole request it calls answer(), which passes the bytes to httplib's
 * process_request through an in-memory stream and collects the reply as a string for the pump to
 * send. serveStream does the same framing and answering over any stream on the calling thread.
 */
#include "keeperpage/host/listening_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "keeperpage/host/request_framing.h"

namespace keeper {

namespace {

// Accepted sockets go straight to the connection pump, which collects each request before a
// worker answers it; httplib's own one-thread-per-connection queue is not used.
class InlineQueue final : public httplib::TaskQueue {
  public:
    // Runs each task at once on the calling thread, so httplib's accept loop reaches
    // process_and_close_socket without a worker thread in between.
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

// One request, already whole in memory, and the answer collected for the pump to send.
class RequestStream final : public httplib::Stream {
  public:
    RequestStream(int socket, std::string_view request, std::string& out)
        : socket_(socket), request_(request), out_(out) {}
    // Readable until every request byte has been handed out; read then returns 0, which ends
    // httplib's reading.
    [[nodiscard]] bool is_readable() const override { return at_ < request_.size(); }
    [[nodiscard]] bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t n = std::min(size, request_.size() - at_);
        std::memcpy(ptr, request_.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    // Every write succeeds in full: the bytes only grow out, which the caller sends afterwards.
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    [[nodiscard]] socket_t socket() const override { return socket_; }

  private:
    // If the query fails, as it does for the socket -1 that serveStream passes, ip and port keep
    // what the caller had. For a family other than IPv4 or IPv6, ip becomes empty and port is
    // kept.
    template <class Query>
    void address(Query query, std::string& ip, int& port) const {
        sockaddr_storage storage{};
        socklen_t length = sizeof storage;
        auto* any = reinterpret_cast<sockaddr*>(&storage);
        if (query(socket_, any, &length) != 0) {
            return;
        }
        char text[INET6_ADDRSTRLEN] = {};
        if (storage.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            port = ntohs(v4->sin_port);
        } else if (storage.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    int socket_;
    std::string_view request_;
    std::size_t at_ = 0;
    std::string& out_;
};

// A password check hashes for a long while; other requests must not wait behind them.
bool isPasswordCheck(std::string_view request) {
    return request.starts_with("POST /check ") || request.starts_with("POST /check?");
}

// The +2 keeps the CRLF after the last header, so "...\r\nConnection: close\r\n\r\n" still
// matches. With no blank line, find gives npos and npos + 2 wraps to 1, so only the first byte is
// searched and the answer counts as not closing. The match is exact and case-sensitive.
bool answerClosesConnection(std::string_view answer) {
    const auto head = answer.substr(0, answer.find("\r\n\r\n") + 2);
    return head.find("\r\nConnection: close\r\n") != std::string_view::npos;
}

}  // namespace

// Examples: a soft limit of 1024 gives 960, 96 or less gives 32, 10000 is capped at 4096, and a
// failed query or no limit gives 1024.
std::size_t connectionLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) {
        return 1024;
    }
    const auto usable = files.rlim_cur > 96 ? files.rlim_cur - 64 : 32;
    return static_cast<std::size_t>(std::min<rlim_t>(usable, 4096));
}

ListeningServer::ListeningServer(const ConnectionPump::Limits& limits)
    : limits_(limits),
      pump_(
          limits,
          [this](int socket, std::string_view request, bool last, std::string& out) {
              return answer(socket, request, last, out);
          },
          isPasswordCheck) {
    new_task_queue = [] { return new InlineQueue; };
}

// Only meaningful once httplib has bound and listened on svr_sock_; returns false when the second
// listen fails.
bool ListeningServer::widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

void ListeningServer::serveStream(httplib::Stream& stream) {
    std::string in;
    char buffer[4096];
    for (ssize_t n = 0; stream.is_readable() && (n = stream.read(buffer, sizeof buffer)) > 0;) {
        in.append(buffer, static_cast<std::size_t>(n));
    }
    for (std::size_t served = 0; !in.empty(); ++served) {
        const RequestFrame frame = frameRequest(in, limits_.maxHeadBytes, limits_.maxBodyBytes);
        if (!frame.complete) {
            return;  // the peer closed before the request was whole
        }
        // With maxRequestsPerConnection at 100, the request answered when served is 99 is the
        // last.
        const bool last = frame.lastOnConnection || served + 1 >= limits_.maxRequestsPerConnection;
        std::string out;
        // -1 stands for no real socket, so the address queries leave httplib's own values in
        // place.
        const bool goOn = answer(-1, std::string_view(in).substr(0, frame.size), last, out);
        stream.write(out.data(), out.size());
        if (last || !goOn) {
            return;
        }
        in.erase(0, frame.size);
    }
}

bool ListeningServer::process_and_close_socket(socket_t sock) {
    // The socket is not closed here; it passes to the pump.
    pump_.adopt(sock);
    return true;
}

bool ListeningServer::answer(int socket, std::string_view request, bool last, std::string& out) {
    RequestStream stream(socket, request, out);
    bool closed = false;
    // last goes in as httplib's close flag, so the final request is answered as closing. The
    // result tells the caller whether the connection may carry another request.
    const bool served = process_request(stream, last, closed, {});
    return served && !closed && !answerClosesConnection(out);
}

}  // namespace keeper
