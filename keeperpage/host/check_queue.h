#pragma once
// Password checks wait here for one of a few workers of their own (each check hashes with a lot
// of memory, so only so many may run at once). The queue is bounded as a whole and per client
// address. The workers serve the waiting addresses in turn, one check each; an address with
// nothing waiting or running when its check comes in takes its turn before the addresses that
// keep checks queued. So however many checks a few addresses send, a check from someone else
// waits only for the next worker to come free. A check that finds no room is refused at once,
// never parked.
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
    struct Limits {
        std::size_t workers = 4;
        std::size_t maxWaiting = 64;  // checks waiting for a worker, over all addresses
        std::size_t perAddress = 4;   // checks waiting or running, per client address
    };
    // Runs on a worker. `cancelled` is true when the queue stopped before the check's turn: the
    // job must then only answer, not check.
    using Job = std::function<void(bool cancelled)>;
    enum class Refusal { None, AddressFull, QueueFull, Stopped };

    explicit CheckQueue(Limits limits);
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
    void work();

    const Limits limits_;
    std::mutex lock_;
    std::condition_variable ready_;
    bool stopping_ = false;
    std::size_t waiting_ = 0;
    std::unordered_map<std::string, Address> addresses_;
    // Addresses with waiting jobs, next to be served first: the first `fresh_` of them had
    // nothing waiting or running when their job came, the others are back for another turn.
    std::list<std::string> turns_;
    std::size_t fresh_ = 0;
    std::vector<std::thread> workers_;
    std::once_flag stopped_;
};

}  // namespace keeper
