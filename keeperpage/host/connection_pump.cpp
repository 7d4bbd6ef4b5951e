/*
 * Serves HTTP requests on adopted sockets with one poll thread and two pools of workers. The poll
 * thread alone owns connections_: it admits adopted sockets, enforces deadlines, reads until the
 * framing reports a whole request, and writes whatever answer bytes a worker left unsent. A whole
 * request turns the connection Working and puts it on the quick or slow queue, as isSlow decides.
 * A worker calls serve, sends what it can, then hands the connection back through answered_ and a
 * byte on the wake pipe. While Working, only that worker touches the connection; the poll thread
 * neither polls nor times it out.
 */
#include "keeperpage/host/connection_pump.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "keeperpage/host/request_framing.h"

namespace keeper {
namespace {

using namespace std::chrono_literals;

// A connection that has been told it will be closed may still be sending; what it sends is read
// and dropped for a while, so closing does not reset the connection under the answer.
constexpr auto kDrainTime = 2s;
// 1 MiB: a client that keeps sending past this while draining is closed at once instead of waiting
// out kDrainTime.
constexpr std::size_t kMaxDrainBytes = 1 << 20;

// A whole answer that closes the connection, for when the pump answers by itself: for 503 the body
// is "503 Service Unavailable" plus a newline, so Content-Length is 24.
std::string cannedAnswer(int status, std::string_view reason) {
    const std::string line = std::to_string(status) + " " + std::string(reason);
    const std::string body = line + "\n";
    return "HTTP/1.1 " + line + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: "
           "close\r\n\r\n" +
           body;
}

// For a connection being given up on: one try, whatever the socket takes at once.
void sendOnce(int socket, const std::string& answer) {
    (void)::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

// The meaning of deadline follows state: idle or request timeout while Reading, writeTimeout while
// Writing, kDrainTime while Draining.
struct ConnectionPump::Connection {
    enum class State { Reading, Working, Writing, Draining };
    int socket = -1;
    State state = State::Reading;
    // Bytes read but not yet served; after a request is served, any bytes past it stay here as the
    // start of the next one.
    std::string in;
    std::string out;
    std::size_t sent = 0;
    RequestFrame frame;
    // Requests answered so far, weighed against maxRequestsPerConnection.
    std::size_t served = 0;
    std::size_t drained = 0;
    bool started = false;     // a byte of the request being read has come
    bool peerClosed = false;  // the client sends nothing more
    // Set by the worker from serve's answer; the poll thread acts on it in afterAnswer.
    bool closeAfterAnswer = false;
    bool done = false;  // to be closed
    Clock::time_point deadline;
};

ConnectionPump::ConnectionPump(Limits limits, Serve serve, IsSlow isSlow)
    : limits_(limits), serve_(std::move(serve)), isSlow_(std::move(isSlow)) {
    // A byte written to this pipe wakes poll(), which otherwise sleeps until a socket is ready or
    // a deadline passes; nonblocking so neither wake() nor the drain loop can block.
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
    // The pipe exists before the poll thread starts, since the thread polls wakeRead_ from its
    // first pass.
    poller_ = std::thread([this] { pollLoop(); });
    workers_.reserve(limits_.workers + limits_.slowWorkers);
    for (std::size_t i = 0; i < limits_.workers + limits_.slowWorkers; ++i) {
        // The first limits_.workers threads take quickWork_ and the rest slowWork_, so slow
        // requests never hold the quick workers; e.g. workers 4 and slowWorkers 1 gives threads 0
        // to 3 quick and thread 4 slow.
        auto& queue = i < limits_.workers ? quickWork_ : slowWork_;
        workers_.emplace_back([this, &queue] { workLoop(queue); });
    }
}

ConnectionPump::~ConnectionPump() {
    stop();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

// The pump owns the socket in every case: once stopping, it is closed here, since no poll thread
// would pick it up.
void ConnectionPump::adopt(int socket) {
    {
        const std::lock_guard guard(lock_);
        if (!stopping_) {
            adopted_.push_back(socket);
            socket = -1;
        }
    }
    if (socket >= 0) {
        ::close(socket);
        return;
    }
    wake();
}

// Workers wake through the condition and the poll thread through the pipe; only once both are
// joined can connections_ be closed with no thread still using them.
void ConnectionPump::stop() {
    std::call_once(stopped_, [this] {
        {
            const std::lock_guard guard(lock_);
            stopping_ = true;
        }
        workReady_.notify_all();
        wake();
        poller_.join();
        for (auto& worker : workers_) {
            worker.join();
        }
        for (const auto& entry : connections_) {
            ::close(entry.first);
        }
        connections_.clear();
        const std::lock_guard guard(lock_);
        for (const int socket : adopted_) {
            ::close(socket);
        }
        adopted_.clear();
    });
}

void ConnectionPump::wake() const {
    const char byte = 1;
    (void)::write(wakeWrite_, &byte, 1);  // a full pipe already means "wake up"
}

void ConnectionPump::pollLoop() {
    std::vector<pollfd> fds;
    // polled[i] is the connection of fds[i], or nullptr for the wake pipe at index 0.
    std::vector<Connection*> polled;
    std::vector<int> adopted;
    std::vector<Connection*> answered;
    const std::string busy = cannedAnswer(503, "Service Unavailable");
    const std::string timedOut = cannedAnswer(408, "Request Timeout");
    while (true) {
        {
            const std::lock_guard guard(lock_);
            if (stopping_) {
                return;
            }
            // Both local lists were cleared on the last pass, so swapping empties the shared ones
            // while the lock is held only briefly.
            adopted.swap(adopted_);
            answered.swap(answered_);
        }
        auto now = Clock::now();
        for (const int socket : adopted) {
            // Past maxConnections the socket gets one nonblocking try at a 503 and is closed
            // without being kept.
            if (connections_.size() >= limits_.maxConnections) {
                sendOnce(socket, busy);
                ::close(socket);
                continue;
            }
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
            auto connection = std::make_unique<Connection>();
            connection->socket = socket;
            connection->deadline = now + limits_.idleTimeout;
            connections_.insert_or_assign(socket, std::move(connection));
        }
        adopted.clear();
        // afterAnswer runs only here, on the poll thread; the worker no longer touches a
        // connection once it is pushed to answered_.
        for (Connection* c : answered) {
            afterAnswer(*c, now);
        }
        answered.clear();

        fds.clear();
        polled.clear();
        fds.push_back({wakeRead_, POLLIN, 0});
        polled.push_back(nullptr);
        // poll sleeps at most one second, less when a deadline is sooner.
        auto next = now + 1s;
        for (auto entry = connections_.begin(); entry != connections_.end();) {
            Connection& c = *entry->second;
            // The iterator moves on before erase, which would otherwise invalidate it.
            ++entry;
            if (c.state == Connection::State::Working) {
                continue;  // a worker has it
            }
            if (!c.done && now >= c.deadline) {
                // A 408 goes out only when part of a request has come; an idle connection is just
                // closed.
                if (c.state == Connection::State::Reading && c.started) {
                    sendOnce(c.socket, timedOut);
                }
                c.done = true;
            }
            if (c.done) {
                const int socket = c.socket;
                ::close(socket);
                connections_.erase(socket);
                continue;
            }
            fds.push_back(
                {c.socket,
                 static_cast<short>(c.state == Connection::State::Writing ? POLLOUT : POLLIN), 0});
            polled.push_back(&c);
            next = std::min(next, c.deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now);
        // duration_cast truncates, so without the extra millisecond poll could return just before
        // the deadline and spin; e.g. 0.4 ms left casts to 0.
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()) + 1);
        // On timeout or failure the loop starts over; deadlines are checked on the next pass.
        if (ready <= 0) {
            continue;
        }
        now = Clock::now();
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            if (polled[i] == nullptr) {
                // The pipe is read until empty so it does not stay readable and wake every later
                // poll.
                char drain[64];
                while (::read(wakeRead_, drain, sizeof drain) > 0) {
                }
                continue;
            }
            Connection& c = *polled[i];
            if (c.state == Connection::State::Writing) {
                send(c);
                if (c.done || c.sent == c.out.size()) {
                    afterAnswer(c, now);
                } else if ((fds[i].revents & (POLLERR | POLLHUP)) != 0) {
                    c.done = true;
                }
            } else {
                receive(c, now);
            }
        }
    }
}

void ConnectionPump::workLoop(std::deque<Connection*>& queue) {
    while (true) {
        Connection* c = nullptr;
        {
            std::unique_lock guard(lock_);
            workReady_.wait(guard, [&] { return stopping_ || !queue.empty(); });
            if (stopping_) {
                return;
            }
            c = queue.front();
            queue.pop_front();
        }
        // E.g. with maxRequestsPerConnection 100, the request found with served at 99 is the last.
        const bool last =
            c->frame.lastOnConnection || c->served + 1 >= limits_.maxRequestsPerConnection;
        bool keepOpen = false;
        try {
            // serve_ sees only the framed bytes and fills out; it answers whether the connection
            // may stay open.
            keepOpen =
                serve_(c->socket, std::string_view(c->in).substr(0, c->frame.size), last, c->out);
        } catch (...) {
            c->done = true;  // no answer can be trusted; the client sees the connection end
        }
        c->in.erase(0, c->frame.size);
        ++c->served;
        c->closeAfterAnswer = last || !keepOpen;
        if (!c->done) {
            // Whatever the socket does not take now is written by the poll thread once afterAnswer
            // switches it to Writing.
            send(*c);  // mostly all of it: answers are small
        }
        {
            const std::lock_guard guard(lock_);
            answered_.push_back(c);
        }
        wake();
    }
}

// Sends until done or the socket buffer is full; EAGAIN leaves the rest for POLLOUT, while zero or
// any other error marks the connection done.
void ConnectionPump::send(Connection& c) {
    while (c.sent < c.out.size()) {
        const ssize_t n = ::send(c.socket, c.out.data() + c.sent, c.out.size() - c.sent,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                c.done = true;
            }
            return;
        }
    }
}

// On the poll thread: an answer has been handed back, or its last byte has been sent.
void ConnectionPump::afterAnswer(Connection& c, Clock::time_point now) {
    if (c.done) {
        return;
    }
    if (c.sent < c.out.size()) {
        c.state = Connection::State::Writing;
        // Now waiting on POLLOUT, bounded by writeTimeout.
        c.deadline = now + limits_.writeTimeout;
        return;
    }
    c.out.clear();
    c.sent = 0;
    if (c.closeAfterAnswer) {
        c.in.clear();
        if (c.peerClosed) {
            c.done = true;
            return;
        }
        ::shutdown(c.socket, SHUT_WR);
        c.state = Connection::State::Draining;
        c.deadline = now + kDrainTime;
        return;
    }
    c.state = Connection::State::Reading;
    // Leftover bytes from pipelining mean a request has already started, so the shorter request
    // timeout applies.
    c.started = !c.in.empty();
    c.deadline = now + (c.started ? limits_.requestTimeout : limits_.idleTimeout);
    // Those leftover bytes may already be a whole request.
    dispatchIfWhole(c);
}

void ConnectionPump::receive(Connection& c, Clock::time_point now) {
    char buffer[16384];
    const bool draining = c.state == Connection::State::Draining;
    // At most a head and a body are buffered; e.g. 8192 and 65536 allow 73728 bytes, after which
    // the framing decides.
    const std::size_t cap = limits_.maxHeadBytes + limits_.maxBodyBytes;
    // Draining ignores the cap and reads until the socket has nothing more or closes.
    while (draining || c.in.size() < cap) {
        const std::size_t room =
            draining ? sizeof buffer : std::min(sizeof buffer, cap - c.in.size());
        const ssize_t n = ::recv(c.socket, buffer, room, MSG_DONTWAIT);
        if (n > 0) {
            if (draining) {
                c.drained += static_cast<std::size_t>(n);
                if (c.drained > kMaxDrainBytes) {
                    c.done = true;
                    return;
                }
                continue;
            }
            if (!c.started) {
                c.started = true;
                c.deadline = now + limits_.requestTimeout;
            }
            c.in.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            c.peerClosed = true;
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            c.done = true;
            return;
        }
    }
    if (draining) {
        c.done = c.done || c.peerClosed;
        return;
    }
    dispatchIfWhole(c);
}

void ConnectionPump::dispatchIfWhole(Connection& c) {
    // The whole buffer is framed again on each call.
    c.frame = frameRequest(c.in, limits_.maxHeadBytes, limits_.maxBodyBytes);
    if (!c.frame.complete) {
        c.done = c.peerClosed;  // nothing more will come to finish it
        return;
    }
    c.state = Connection::State::Working;
    const bool slow = isSlow_(std::string_view(c.in).substr(0, c.frame.size));
    {
        const std::lock_guard guard(lock_);
        (slow ? slowWork_ : quickWork_).push_back(&c);
    }
    // Both pools wait on workReady_, so notify_one could wake a worker of the other queue, which
    // would sleep again and leave this request waiting.
    workReady_.notify_all();  // one condition for both kinds of worker
}

}  // namespace keeper
