/*
 * Runs an HTTP server on libmicrohttpd, keeping its own register of every open connection so that
 * idle or overdue ones can be closed and a request can be answered from another thread.
 * libmicrohttpd's callbacks go through Callbacks into the server: connectionStarted and
 * connectionClosed keep the register, requestStarted and requestCompleted move a connection
 * between the waiting_ and receiving_ lists, and access runs the head and whole handlers and
 * collects the body into a wiped buffer. A handler may suspend its connection; Deferred::answer
 * stores the answer and resumes it, and the next access call sends it. The lists, open_, doomed_
 * and counts_ are shared under lock_, and stop waits for every suspension to be answered before
 * ending the daemon.
 */
#include "keeperpage/host/http_server.h"

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace keeper {
namespace {

// Connections checked for one that has sent nothing, when one must make room.
constexpr std::size_t kEvictionCandidates = 64;

// Room kept under the connection limit: from maxConnections - headroom on, each new connection
// makes an idle one close, so new connections keep being accepted while idle ones go.
std::size_t headroom(std::size_t maxConnections) {
    // With 4,096 connections this gives max(min(8, 2048), 256) = 256; with 10 it gives max(min(8,
    // 5), 0) = 5, so room is kept even for small limits.
    return std::max<std::size_t>(std::min<std::size_t>(8, maxConnections / 2), maxConnections / 16);
}

// Header names compare without regard to case, but only ASCII A to Z are folded; other bytes must
// match exactly.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// A null address gives "?" and any family other than IPv4 or IPv6 gives "local"; the text is what
// per-address shares and logs see.
std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address == nullptr) {
        return "?";
    }
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    } else {
        return "local";
    }
    return text;
}

// Bytes the peer has sent on a TCP connection so far (0 for other sockets).
std::uint64_t bytesReceived(int fd) {
    // A kernel that fills a shorter tcp_info than this build knows is treated as having received
    // nothing, so the length is checked before the field is read.
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
        return 0;
    }
    return info.tcpi_bytes_received;
}

// Built as raw HTTP text because it is written straight to the socket by reap, beside
// libmicrohttpd rather than through it.
std::string timedOutAnswer() {
    const std::string body = "the request did not arrive in time\n";
    return "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain; charset=utf-8\r\n"
           "Content-Length: " +
           std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
           "Connection: close\r\n\r\n" +
           body;
}

// Also raw text, written to a connection that is refused before libmicrohttpd reads any request on
// it.
std::string busyAnswer() {
    const std::string body = "the server is busy; try again in a moment\n";
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
           "Content-Length: " +
           std::to_string(body.size()) +
           "\r\nRetry-After: 1\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
           "Connection: close\r\n\r\n" +
           body;
}

// What a deferred request shares between its connection and the thread that answers it.
struct Pending {
    // The fd is kept for clientGone's probe, outstanding is the server's count of suspensions, and
    // answered makes sure only the first answer is taken and the count falls once.
    MHD_Connection* connection = nullptr;
    int fd = -1;
    std::atomic<std::size_t>* outstanding = nullptr;
    std::mutex lock;
    std::optional<HttpAnswer> answer;
    bool answered = false;
};

}  // namespace

// Shared by every copy of a Deferred; when the last copy goes without an answer, the destructor
// delivers a 500 so the suspended connection still resumes and stop's wait still ends.
struct Deferred::Ticket {
    std::shared_ptr<Pending> pending;
    explicit Ticket(std::shared_ptr<Pending> p) : pending(std::move(p)) {}
    ~Ticket() {
        // Nobody answered (a job dropped on the floor): the client still gets an answer, and the
        // connection is not left suspended for ever.
        deliver(HttpAnswer{500, "text/plain; charset=utf-8", "internal error\n", {}, false});
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // The first delivery wins and later ones do nothing; the connection is resumed after the lock
    // is released, so access can take the answer under the same lock without waiting on this
    // thread.
    void deliver(HttpAnswer answer) const {
        {
            const std::lock_guard guard(pending->lock);
            if (pending->answered) {
                return;
            }
            pending->answered = true;
            pending->answer = std::move(answer);
        }
        MHD_resume_connection(pending->connection);
        pending->outstanding->fetch_sub(1);
    }
};

void Deferred::answer(HttpAnswer answer) const { ticket_->deliver(std::move(answer)); }

// A zero-timeout poll: true only if the peer has already hung up or the socket is in error, never
// blocking the caller.
bool Deferred::clientGone() const {
    pollfd probe{ticket_->pending->fd, POLLRDHUP, 0};
    return ::poll(&probe, 1, 0) == 1 &&
           (probe.revents & (POLLRDHUP | POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// Every value of the named header is gathered, compared with sameName, in the order libmicrohttpd
// holds them; the views point at its values rather than copying them.
std::vector<std::string_view> HttpRequest::headers(std::string_view name) const {
    struct Search {
        std::string_view name;
        std::vector<std::string_view> found;
    } search{name, {}};
    MHD_get_connection_values_n(
        parts_.connection, MHD_HEADER_KIND,
        [](void* cls, MHD_ValueKind, const char* key, std::size_t keySize, const char* value,
           std::size_t valueSize) {
            auto& s = *static_cast<Search*>(cls);
            if (key != nullptr && sameName({key, keySize}, s.name)) {
                s.found.emplace_back(value == nullptr ? std::string_view()
                                                      : std::string_view(value, valueSize));
            }
            return MHD_YES;
        },
        &search);
    return search.found;
}

// Lives for one request: headSeen marks that access has had its first call, overflow that the body
// outgrew its buffer, and the body is wiped when the exchange goes.
struct HttpServer::Exchange {
    bool headSeen = false;
    bool overflow = false;
    std::shared_ptr<SecretBuffer> body;
    std::shared_ptr<Pending> pending;

    ~Exchange() {
        if (body) {
            body->wipe();
        }
    }
};

// place is an iterator into waiting_ when Waiting and into receiving_ when Receiving; Busy and
// Doomed connections are in neither list, which leaveLists relies on.
struct HttpServer::Connection {
    enum class State { Waiting, Receiving, Busy, Doomed };
    int fd = -1;
    std::string address;
    State state = State::Waiting;
    std::chrono::steady_clock::time_point since;  // the request being waited for is due from
    std::uint64_t bytesAtRest = 0;  // received when it began waiting; more: it sent something
    std::uint64_t waits = 0;        // times it began waiting
    // Starting at all ones means the first reap after a connection begins waiting only records
    // waits, so a connection is probed only once it has stayed idle across two reaps.
    std::uint64_t waitsProbed = ~std::uint64_t{0};  // `waits` when reap() last saw it waiting
    std::list<Connection*>::iterator place;
    std::string target;
    std::unique_ptr<Exchange> exchange;
};

// libmicrohttpd's callbacks, forwarded to the server given as their closure.
struct HttpServer::Callbacks {
    // Any result other than MHD_YES is reported to libmicrohttpd as MHD_NO, which ends the
    // connection.
    static MHD_Result access(void* cls, MHD_Connection* connection, const char* url,
                             const char* method, const char* version, const char* upload,
                             std::size_t* uploadSize, void** /*requestContext*/) {
        return static_cast<HttpServer*>(cls)->access(connection, url, method, version, upload,
                                                     uploadSize) == MHD_YES
                   ? MHD_YES
                   : MHD_NO;
    }
    // Every code other than started is taken as the connection closing.
    static void notifyConnection(void* cls, MHD_Connection* connection, void** socketContext,
                                 MHD_ConnectionNotificationCode code) {
        auto* server = static_cast<HttpServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            server->connectionStarted(connection, socketContext);
        } else {
            server->connectionClosed(socketContext);
        }
    }
    // Called when the request line is known, before the first access call, which is why the
    // exchange exists by then; no request context is kept.
    static void* uri(void* cls, const char* target, MHD_Connection* connection) {
        static_cast<HttpServer*>(cls)->requestStarted(connection, target);
        return nullptr;
    }
    static void completed(void* cls, MHD_Connection* connection, void** /*requestContext*/,
                          MHD_RequestTerminationCode) {
        static_cast<HttpServer*>(cls)->requestCompleted(connection);
    }
};

// Null for a connection whose register entry was never made or was already taken back by
// connectionClosed.
HttpServer::Connection* HttpServer::connectionOf(MHD_Connection* mhd) {
    const auto* info = MHD_get_connection_info(mhd, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<Connection*>(info->socket_context);
}

HttpServer::HttpServer(Limits limits, Handlers handlers, Clock clock)
    : limits_(limits), handlers_(std::move(handlers)), clock_(std::move(clock)) {}

HttpServer::~HttpServer() { stop(); }

// Only the first resolved address is used; the port is stored in network order, and with port 0
// the port the daemon actually bound is read back and returned.
int HttpServer::start(const std::string& address, int port, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        *error = "cannot use the address " + address;
        return -1;
    }
    sockaddr_storage bound{};
    std::memcpy(&bound, found->ai_addr, std::min<std::size_t>(found->ai_addrlen, sizeof bound));
    ::freeaddrinfo(found);
    const bool v6 = bound.ss_family == AF_INET6;
    if (v6) {
        reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port =
            htons(static_cast<std::uint16_t>(port));
    } else {
        reinterpret_cast<sockaddr_in*>(&bound)->sin_port = htons(static_cast<std::uint16_t>(port));
    }
    unsigned flags = 0;
    if (v6) {
        flags |= MHD_USE_IPv6;
    }
    // launch leaves *error either empty or starting with ": " and an errno text, so it can be
    // appended to this message.
    if (!launch(flags, reinterpret_cast<sockaddr*>(&bound), port, error)) {
        *error = "cannot listen on " + address + " port " + std::to_string(port) + *error;
        return -1;
    }
    const auto* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    return info == nullptr ? port : info->port;
}

bool HttpServer::startDetached(std::string* error) {
    if (!launch(MHD_USE_NO_LISTEN_SOCKET, nullptr, 0, error)) {
        *error = "cannot start the HTTP server" + *error;
        return false;
    }
    return true;
}

// epoll and suspend/resume are always on; an internal polling thread is added only when threads is
// above 0, and a thread pool only above 1, so threads 0 leaves polling to run().
bool HttpServer::launch(unsigned flags, const sockaddr* address, int port, std::string* error) {
    flags |= MHD_USE_EPOLL | MHD_USE_SUSPEND_RESUME;
    if (limits_.threads > 0) {
        flags |= MHD_USE_INTERNAL_POLLING_THREAD;
    }
    // Options that do not apply to this way of running are left out of the list.
    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_CONNECTION_LIMIT, static_cast<intptr_t>(limits_.maxConnections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<intptr_t>(limits_.perAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, static_cast<intptr_t>(limits_.inactivity.count()), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(limits_.memoryPerConnection),
         nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Callbacks::notifyConnection),
         this},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Callbacks::completed), this},
        {MHD_OPTION_URI_LOG_CALLBACK, reinterpret_cast<intptr_t>(&Callbacks::uri), this},
        {MHD_OPTION_STRICT_FOR_CLIENT, 1, nullptr},
    };
    if (limits_.threads > 1) {
        options.push_back(
            {MHD_OPTION_THREAD_POOL_SIZE, static_cast<intptr_t>(limits_.threads), nullptr});
    }
    if (address != nullptr) {
        options.push_back({MHD_OPTION_SOCK_ADDR, 0, const_cast<sockaddr*>(address)});
        options.push_back({MHD_OPTION_LISTEN_BACKLOG_SIZE, SOMAXCONN, nullptr});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});
    // Cleared first so a failing MHD_start_daemon is not reported with an errno left by something
    // earlier.
    errno = 0;
    daemon_ = MHD_start_daemon(flags, static_cast<std::uint16_t>(port), nullptr, nullptr,
                               &Callbacks::access, this, MHD_OPTION_ARRAY, options.data(),
                               MHD_OPTION_END);
    if (daemon_ == nullptr) {
        *error = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
        return false;
    }
    // The predicate makes wait_for return true once stopping_ is set, ending the loop; the lock is
    // released around reap so stop can take reaperLock_ while a reap runs.
    if (limits_.reapInterval.count() > 0) {
        reaper_ = std::thread([this] {
            std::unique_lock guard(reaperLock_);
            while (
                !reaperWake_.wait_for(guard, limits_.reapInterval, [this] { return stopping_; })) {
                guard.unlock();
                reap();
                guard.lock();
            }
        });
    }
    return true;
}

bool HttpServer::adopt(int socket, const sockaddr* peer, socklen_t peerLength) {
    return daemon_ != nullptr && MHD_add_connection(daemon_, socket, peer, peerLength) == MHD_YES;
}

void HttpServer::run() {
    if (daemon_ != nullptr) {
        MHD_run(daemon_);
    }
}

// The reaper is joined first so no reap races the daemon's end; setting daemon_ to null lets stop
// run again from the destructor without effect.
void HttpServer::stop() {
    {
        const std::lock_guard guard(reaperLock_);
        stopping_ = true;
    }
    reaperWake_.notify_all();
    if (reaper_.joinable()) {
        reaper_.join();
    }
    if (daemon_ != nullptr) {
        // libmicrohttpd must not be stopped with a connection suspended; whoever holds a
        // deferral answers it when told to stop, so this wait is short.
        while (outstanding_.load() != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
    }
}

// Busy is whatever is open and neither doomed nor in a list: 10 open, 2 doomed, 5 waiting and 1
// receiving give 2 busy.
HttpServer::Counts HttpServer::counts() {
    const std::lock_guard guard(lock_);
    Counts counts = counts_;
    counts.open = open_;
    counts.busy = open_ - doomed_ - waiting_.size() - receiving_.size();
    return counts;
}

void HttpServer::reap() {
    const auto now = clock_();
    std::vector<pollfd> probes;
    std::vector<Connection*> probed;
    const std::lock_guard guard(lock_);
    // A connection cut off in the middle of a request hears why; nothing else is being sent on
    // it then, as its request has not been answered.
    static const std::string late = timedOutAnswer();
    // The 408 goes out only when part of a request has come; a connection that sent nothing is
    // simply closed.
    const auto cutOff = [this](Connection& c, bool started) {
        if (started) {
            (void)::send(c.fd, late.data(), late.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        doom(c);
        ++counts_.timedOut;
    };
    // Waiting connections are in the order they began waiting.
    while (!waiting_.empty() && now - waiting_.front()->since >= limits_.requestTimeout) {
        Connection& c = *waiting_.front();
        // Bytes received since the connection began waiting mean a request has started but not
        // reached libmicrohttpd's request callbacks.
        cutOff(c, bytesReceived(c.fd) != c.bytesAtRest);
    }
    // The iterator is moved on before cutOff, because doom erases the current element from
    // receiving_.
    for (auto at = receiving_.begin(); at != receiving_.end();) {
        Connection* c = *at++;
        if (now - c->since >= limits_.requestTimeout) {
            cutOff(*c, true);
        }
    }
    // A connection idle since the previous call has no request under way, nor one buffered
    // that libmicrohttpd has yet to start: if its client has ended its side, nothing more can
    // come, and nothing is left to send.
    for (Connection* c : waiting_) {
        // Probe only if waits is unchanged since the previous reap: waits 3 with waitsProbed 2
        // records 3 now, and the next reap, still seeing 3, probes.
        if (c->waitsProbed == c->waits) {
            probes.push_back({c->fd, POLLRDHUP, 0});
            probed.push_back(c);
        } else {
            c->waitsProbed = c->waits;
        }
    }
    // A zero-timeout poll over all candidates at once; any hangup or error dooms the connection
    // and counts it as ended.
    if (!probes.empty() && ::poll(probes.data(), probes.size(), 0) > 0) {
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if ((probes[i].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0) {
                doom(*probed[i]);
                ++counts_.ended;
            }
        }
    }
}

// Appending keeps waiting_ in order of since, which reap's front loop depends on; callers hold
// lock_.
void HttpServer::wait(Connection& c) {
    c.state = Connection::State::Waiting;
    c.since = clock_();
    ++c.waits;
    waiting_.push_back(&c);
    c.place = std::prev(waiting_.end());
}

// Only a waiting connection moves; both requestStarted and the first access call reach here, and
// the second call changes nothing.
void HttpServer::receive(Connection& c) {
    if (c.state == Connection::State::Waiting) {
        waiting_.erase(c.place);
        c.state = Connection::State::Receiving;
        receiving_.push_back(&c);
        c.place = std::prev(receiving_.end());
    }
}

void HttpServer::leaveLists(Connection& c) {
    if (c.state == Connection::State::Waiting) {
        waiting_.erase(c.place);
    } else if (c.state == Connection::State::Receiving) {
        receiving_.erase(c.place);
    }
}

// Doing nothing for a connection already doomed keeps doomed_ counting each doomed connection
// once; connectionClosed takes it off again.
void HttpServer::doom(Connection& c) {
    if (c.state == Connection::State::Doomed) {
        return;
    }
    leaveLists(c);
    c.state = Connection::State::Doomed;
    ++doomed_;
    // libmicrohttpd still owns the socket and closes it once it sees the connection end; the
    // register forgets the connection under this lock before the socket is closed, so the
    // number cannot belong to another connection yet.
    ::shutdown(c.fd, SHUT_RDWR);
}

// Looks at up to 64 of the longest-waiting connections, skipping the newcomer, and dooms the first
// that has received nothing since it began waiting; false if all looked at have sent something.
bool HttpServer::evictOneFor(const Connection& newcomer) {
    std::size_t looked = 0;
    for (auto at = waiting_.begin(); at != waiting_.end() && looked < kEvictionCandidates;) {
        Connection* c = *at++;
        if (c == &newcomer) {
            continue;
        }
        ++looked;
        if (bytesReceived(c->fd) != c->bytesAtRest) {
            continue;  // part of a request has come: not idle
        }
        doom(*c);
        ++counts_.evicted;
        return true;
    }
    return false;
}

// The connection is registered as waiting before the limit check, so evictOneFor sees it and must
// skip it, and a refused one is still registered and released through connectionClosed.
void HttpServer::connectionStarted(MHD_Connection* mhd, void** context) {
    auto c = std::make_unique<Connection>();
    const auto* fd = MHD_get_connection_info(mhd, MHD_CONNECTION_INFO_CONNECTION_FD);
    const auto* address = MHD_get_connection_info(mhd, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    c->fd = fd == nullptr ? -1 : fd->connect_fd;
    c->address = addressText(address == nullptr ? nullptr : address->client_addr);
    const std::lock_guard guard(lock_);
    ++open_;
    wait(*c);
    c->bytesAtRest = 0;  // what a new connection has sent already is not idleness
    // With maxConnections 4,096, keep is 3,840; the 3,841st live connection makes an idle one
    // close or is itself refused.
    const std::size_t keep = limits_.maxConnections - headroom(limits_.maxConnections);
    if (open_ - doomed_ > keep && !evictOneFor(*c)) {
        // Every other connection is at work: this one is turned away.
        static const std::string busy = busyAnswer();
        (void)::send(c->fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        doom(*c);
        ++counts_.refused;
    }
    *context = c.release();
}

// Takes back the object connectionStarted released and deletes it when this function returns.
void HttpServer::connectionClosed(void** context) {
    std::unique_ptr<Connection> c(static_cast<Connection*>(*context));
    *context = nullptr;
    if (!c) {
        return;
    }
    const std::lock_guard guard(lock_);
    if (c->state == Connection::State::Doomed) {
        --doomed_;
    } else {
        leaveLists(*c);
    }
    --open_;
}

// The exchange is set without lock_, as only this connection's own callbacks use it.
void HttpServer::requestStarted(MHD_Connection* mhd, std::string_view target) {
    Connection* c = connectionOf(mhd);
    if (c == nullptr) {
        return;
    }
    c->target = target;
    c->exchange = std::make_unique<Exchange>();
    const std::lock_guard guard(lock_);
    receive(*c);
}

// Dropping the exchange wipes its body; bytesAtRest is taken now, so reap and evictOneFor judge
// idleness against what had arrived when the answer completed.
void HttpServer::requestCompleted(MHD_Connection* mhd) {
    Connection* c = connectionOf(mhd);
    if (c == nullptr) {
        return;
    }
    c->exchange.reset();
    const std::lock_guard guard(lock_);
    if (c->state != Connection::State::Doomed) {
        leaveLists(*c);
        wait(*c);
        c->bytesAtRest = bytesReceived(c->fd);
    }
}

// Null strings from libmicrohttpd become empty; the suspend function holds the connection by
// reference and is meant for use while the handler runs.
HttpRequest HttpServer::requestOf(MHD_Connection* mhd, Connection& c, const char* url,
                                  const char* method, const char* version) {
    const HttpRequest::Parts parts{
        mhd,      method == nullptr ? "" : method,   url == nullptr ? "" : url,
        c.target, version == nullptr ? "" : version, c.address};
    return HttpRequest(parts, c.exchange->body, [this, mhd, &c] { return suspend(mhd, c); });
}

// outstanding_ rises before the suspension so stop cannot see zero while this connection is
// suspended; the pending is kept in the exchange so the access call after resumption finds the
// answer.
Deferred HttpServer::suspend(MHD_Connection* mhd, Connection& c) {
    auto pending = std::make_shared<Pending>();
    pending->connection = mhd;
    pending->fd = c.fd;
    pending->outstanding = &outstanding_;
    c.exchange->pending = pending;
    outstanding_.fetch_add(1);
    MHD_suspend_connection(mhd);
    return Deferred(std::make_shared<Deferred::Ticket>(std::move(pending)));
}

// Each request arrives over several calls: first the head, then body chunks, then an empty final
// call for the whole request, and, after a deferral, a call once resumed.
int HttpServer::access(MHD_Connection* mhd, const char* url, const char* method,
                       const char* version, const char* upload, std::size_t* uploadSize) {
    Connection* c = connectionOf(mhd);
    if (c == nullptr || !c->exchange) {
        return MHD_NO;
    }
    Exchange& exchange = *c->exchange;
    if (exchange.pending) {
        std::optional<HttpAnswer> answer;
        {
            const std::lock_guard guard(exchange.pending->lock);
            answer = std::move(exchange.pending->answer);
            // Moving out of an optional leaves it engaged, so it is reset for a later call to see
            // no answer.
            exchange.pending->answer.reset();
        }
        if (!answer) {
            return MHD_YES;  // not answered yet
        }
        exchange.pending.reset();
        // The body is wiped before the answer is sent, as no handler will read it again.
        if (exchange.body) {
            exchange.body->wipe();
        }
        const auto request = requestOf(mhd, *c, url, method, version);
        handlers_.answered(request, answer->status);
        return send(mhd, *c, *answer);
    }
    // A head answer always closes the connection, as the body that may follow is not read.
    if (!exchange.headSeen) {
        exchange.headSeen = true;
        {
            const std::lock_guard guard(lock_);
            receive(*c);
        }
        const auto request = requestOf(mhd, *c, url, method, version);
        if (auto answer = handlers_.head(request)) {
            answer->close = true;
            handlers_.answered(request, answer->status);
            return send(mhd, *c, *answer);
        }
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        if (!exchange.body) {
            exchange.body = std::make_shared<SecretBuffer>(limits_.maxBodyBytes);
        }
        // After an overflow the remaining chunks are still taken and wiped, so the 413 is sent
        // only once the whole body has been read.
        if (!exchange.body->append({upload, *uploadSize})) {
            exchange.overflow = true;
        }
        // libmicrohttpd hands over its own read buffer; the bytes are ours now, and nothing of
        // them is left there.
        sodium_memzero(const_cast<char*>(upload), *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    {
        const std::lock_guard guard(lock_);
        // Marked busy so neither reap nor eviction closes a connection whose handler is running.
        if (c->state == Connection::State::Receiving || c->state == Connection::State::Waiting) {
            leaveLists(*c);
            c->state = Connection::State::Busy;
        }
    }
    // A request without body still gets an empty buffer, so handlers and requestOf always have
    // one.
    if (!exchange.body) {
        exchange.body = std::make_shared<SecretBuffer>(0);
    }
    const auto request = requestOf(mhd, *c, url, method, version);
    std::optional<HttpAnswer> answer;
    if (exchange.overflow) {
        answer = HttpAnswer{
            413, "text/plain; charset=utf-8", "the request body is too large\n", {}, true};
    } else {
        answer = handlers_.whole(request);
    }
    // The handler answered nothing but suspended the connection; the answer comes through the
    // deferral.
    if (!answer && exchange.pending) {
        return MHD_YES;  // answered later, through the deferral
    }
    // A handler that neither answers nor suspends gets a 500 that keeps the connection open.
    if (!answer) {
        answer = HttpAnswer{500, "text/plain; charset=utf-8", "internal error\n", {}, false};
    }
    exchange.body->wipe();
    handlers_.answered(request, answer->status);
    return send(mhd, *c, *answer);
}

// An early head answer can arrive while the connection is still listed, so send also marks it
// busy; the body is copied into the response, so the answer may go after this call.
int HttpServer::send(MHD_Connection* mhd, Connection& c, const HttpAnswer& answer) {
    {
        // Busy until the answer has gone out (the request completes), whenever it was given.
        const std::lock_guard guard(lock_);
        if (c.state == Connection::State::Waiting || c.state == Connection::State::Receiving) {
            leaveLists(c);
            c.state = Connection::State::Busy;
        }
    }
    MHD_Response* response = MHD_create_response_from_buffer(
        answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
    if (response == nullptr) {
        return MHD_NO;
    }
    for (const auto& [name, value] : answer.headers) {
        MHD_add_response_header(response, name.c_str(), value.c_str());
    }
    if (!answer.contentType.empty()) {
        MHD_add_response_header(response, "Content-Type", answer.contentType.c_str());
    }
    if (answer.close) {
        MHD_add_response_header(response, "Connection", "close");
    }
    const MHD_Result queued =
        MHD_queue_response(mhd, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    return queued == MHD_YES ? MHD_YES : MHD_NO;
}

}  // namespace keeper
