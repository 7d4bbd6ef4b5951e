#pragma once
// Carries the host's connections. One thread waits on every socket and collects each request
// until it has arrived whole (see request_framing.h); only then does a worker answer it, from
// memory, and the answer is handed back to the socket without waiting on the client. So clients
// that send slowly, stall, or never read their answers hold a little memory and a socket until
// their deadline, never a worker, and the workers stay free for everyone else. Requests that
// take long to answer (the password checks) have workers of their own, so however many of them
// queue up, nothing else waits behind them.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace keeper {

class ConnectionPump {
  public:
    struct Limits {
        std::size_t workers;      // for quick requests
        std::size_t slowWorkers;  // for the slow ones
        std::size_t maxConnections;
        std::size_t maxHeadBytes;
        std::size_t maxBodyBytes;
        std::size_t maxRequestsPerConnection;
        std::chrono::milliseconds idleTimeout;     // waiting for a next request to start
        std::chrono::milliseconds requestTimeout;  // from its first byte until it is whole
        std::chrono::milliseconds writeTimeout;    // for the client to take an answer
    };
    // Answers one whole request by appending the answer to `out`; `last` asks for the answer to
    // close the connection. Returns whether the connection may carry another request.
    using Serve =
        std::function<bool(int socket, std::string_view request, bool last, std::string& out)>;
    // Whether a whole request is one of the slow ones.
    using IsSlow = std::function<bool(std::string_view request)>;

    ConnectionPump(Limits limits, Serve serve, IsSlow isSlow);
    ~ConnectionPump();
    ConnectionPump(const ConnectionPump&) = delete;
    ConnectionPump& operator=(const ConnectionPump&) = delete;

    // Takes over an accepted socket (and closes it when done).
    void adopt(int socket);
    // Closes every connection and ends the threads; requests being answered are finished.
    void stop();

  private:
    using Clock = std::chrono::steady_clock;
    struct Connection;

    void pollLoop();
    void workLoop(std::deque<Connection*>& queue);
    void wake() const;
    void receive(Connection& c, Clock::time_point now);
    void send(Connection& c);
    void afterAnswer(Connection& c, Clock::time_point now);
    void dispatchIfWhole(Connection& c);

    const Limits limits_;
    const Serve serve_;
    const IsSlow isSlow_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    std::mutex lock_;  // guards what follows, shared with the workers
    bool stopping_ = false;
    std::vector<int> adopted_;
    std::deque<Connection*> quickWork_;
    std::deque<Connection*> slowWork_;
    std::vector<Connection*> answered_;
    std::condition_variable workReady_;

    std::unordered_map<int, std::unique_ptr<Connection>> connections_;  // the poll thread's
    std::thread poller_;
    std::vector<std::thread> workers_;
    std::once_flag stopped_;
};

}  // namespace keeper
