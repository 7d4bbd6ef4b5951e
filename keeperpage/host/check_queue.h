#pragma once
// Password checks wait here for one of a few workers of their own (each check hashes with a lot
// of memory, so only so many may run at once). The queue is bounded as a whole and per client
// address. Each address's recent use is kept as a score that halves every 20 seconds. A check
// from an address that has had fewer than two checks of late is a newcomer's: it goes before
// the others, and half the workers (at least one, when there are two or more) take newcomers'
// checks only. The other checks are served address by address in turn, one each. So however
// many checks a few addresses send, they hold at most half the workers, and someone checking a
// password now and then starts at once. A check that finds no room is refused at once, never
// parked.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace keeper {

class CheckQueue {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Limits {
        std::size_t workers = 4;
        std::size_t maxWaiting = 64;  // checks waiting for a worker, over all addresses
        std::size_t perAddress = 4;   // checks waiting or running, per client address
    };
    // Runs on a worker. `cancelled` is true when the queue stopped before the check's turn: the
    // job must then only answer, not check.
    using Job = std::function<void(bool cancelled)>;
    enum class Refusal { None, AddressFull, QueueFull, Stopped };

    CheckQueue(Limits limits, Clock clock);
    ~CheckQueue();
    CheckQueue(const CheckQueue&) = delete;
    CheckQueue& operator=(const CheckQueue&) = delete;

    // Queues the job, or returns why not (the job is then dropped without running).
    [[nodiscard]] Refusal submit(const std::string& address, Job job);
    // Runs every waiting job as cancelled, lets running ones finish and ends the workers.
    void stop();
    [[nodiscard]] std::size_t waiting();

  private:
    struct Address {
        std::deque<Job> jobs;
        std::size_t running = 0;
    };
    struct Use {
        double score = 0;  // checks served, halving every kHalfLife
        std::chrono::steady_clock::time_point at{};
    };
    void work(bool newcomersOnly);
    // The address's score now. Requires lock_.
    double scoreOf(const std::string& address, std::chrono::steady_clock::time_point now);

    const Limits limits_;
    const Clock clock_;
    std::mutex lock_;
    std::condition_variable ready_;
    bool stopping_ = false;
    std::size_t waiting_ = 0;
    std::unordered_map<std::string, Address> addresses_;
    std::unordered_map<std::string, Use> use_;
    // Addresses with waiting jobs, next to be served first: the first `fresh_` of them are
    // newcomers, the others take turns.
    std::list<std::string> turns_;
    std::size_t fresh_ = 0;
    std::vector<std::thread> workers_;
    std::once_flag stopped_;
};

}  // namespace keeper
