#pragma once
// Password checks wait here for one of a few workers of their own (each check hashes with a lot
// of memory, so only so many may run at once). The queue is bounded as a whole and per client
// address. Each address's recent use is kept as a score that counts its checks and halves
// every 20 seconds. A free worker takes the waiting check of the address with the lowest score
// (the longest waiting, among equals), and half the workers (at least one, when there are two
// or more) take only checks of addresses that have had fewer than three checks of late. So
// however many checks a few addresses send, they hold at most half the workers and wait behind
// everyone who checks less, and someone checking a password now and then starts at once. A check
// that finds no room is refused at once, never parked.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
        std::uint64_t since = 0;  // when its first waiting job came, as a running count
    };
    struct Use {
        double score = 0;  // checks served, halving every kHalfLife
        std::chrono::steady_clock::time_point at{};
    };
    void work(bool lightOnly);
    // The waiting address to serve next, or nullptr. Requires lock_.
    [[nodiscard]] std::unordered_map<std::string, Address>::iterator next(
        bool lightOnly, std::chrono::steady_clock::time_point now);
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
    std::uint64_t arrivals_ = 0;
    std::vector<std::thread> workers_;
    std::once_flag stopped_;
};

}  // namespace keeper
