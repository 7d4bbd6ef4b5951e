#include "keeperpage/host/check_queue.h"

#include <algorithm>
#include <cmath>

namespace keeper {
namespace {

constexpr std::chrono::duration<double> kHalfLife{20.0};
// Below it an address counts as checking now and then: after three checks in a row, or some more
// spread over a minute, it no longer does.
constexpr double kLightUse = 2.5;
// Scores remembered at most; past it, those that have faded are forgotten.
constexpr std::size_t kRememberedAddresses = 4096;

}  // namespace

CheckQueue::CheckQueue(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock)) {
    const std::size_t forNewcomers =
        limits_.workers > 1 ? std::max<std::size_t>(1, limits_.workers / 2) : 0;
    workers_.reserve(limits_.workers);
    for (std::size_t i = 0; i < limits_.workers; ++i) {
        const bool newcomersOnly = i < forNewcomers;
        workers_.emplace_back([this, newcomersOnly] { work(newcomersOnly); });
    }
}

CheckQueue::~CheckQueue() { stop(); }

double CheckQueue::scoreOf(const std::string& address, std::chrono::steady_clock::time_point now) {
    const auto found = use_.find(address);
    if (found == use_.end()) {
        return 0;
    }
    const std::chrono::duration<double> age = now - found->second.at;
    return found->second.score * std::exp2(-age.count() / kHalfLife.count());
}

CheckQueue::Refusal CheckQueue::submit(const std::string& address, Job job) {
    {
        const std::lock_guard guard(lock_);
        if (stopping_) {
            return Refusal::Stopped;
        }
        const auto found = addresses_.find(address);
        const std::size_t held =
            found == addresses_.end() ? 0 : found->second.jobs.size() + found->second.running;
        if (held >= limits_.perAddress) {
            return Refusal::AddressFull;
        }
        if (waiting_ >= limits_.maxWaiting) {
            return Refusal::QueueFull;
        }
        auto& entry = addresses_[address];
        if (entry.jobs.empty()) {
            entry.since = ++arrivals_;
        }
        entry.jobs.push_back(std::move(job));
        ++waiting_;
    }
    ready_.notify_all();  // a worker kept for light use may be the one to take it
    return Refusal::None;
}

void CheckQueue::stop() {
    std::call_once(stopped_, [this] {
        {
            const std::lock_guard guard(lock_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& worker : workers_) {
            worker.join();
        }
        // No worker is left: what still waits is answered here.
        std::vector<Job> left;
        {
            const std::lock_guard guard(lock_);
            for (auto& [address, entry] : addresses_) {
                for (auto& job : entry.jobs) {
                    left.push_back(std::move(job));
                }
            }
            addresses_.clear();
            waiting_ = 0;
        }
        for (auto& job : left) {
            job(true);
        }
    });
}

std::size_t CheckQueue::waiting() {
    const std::lock_guard guard(lock_);
    return waiting_;
}

std::unordered_map<std::string, CheckQueue::Address>::iterator CheckQueue::next(
    bool lightOnly, std::chrono::steady_clock::time_point now) {
    auto best = addresses_.end();
    double bestScore = 0;
    for (auto at = addresses_.begin(); at != addresses_.end(); ++at) {
        if (at->second.jobs.empty()) {
            continue;
        }
        const double score = scoreOf(at->first, now);
        if (lightOnly && score >= kLightUse) {
            continue;
        }
        if (best == addresses_.end() || score < bestScore ||
            (score == bestScore && at->second.since < best->second.since)) {
            best = at;
            bestScore = score;
        }
    }
    return best;
}

void CheckQueue::work(bool lightOnly) {
    while (true) {
        Job job;
        std::string address;
        {
            std::unique_lock guard(lock_);
            auto chosen = addresses_.end();
            // Scores fade with time: a worker kept for light use looks again now and then.
            while (!stopping_ && (chosen = next(lightOnly, clock_())) == addresses_.end()) {
                ready_.wait_for(guard, std::chrono::milliseconds(500));
            }
            if (stopping_) {
                return;
            }
            address = chosen->first;
            auto& entry = chosen->second;
            job = std::move(entry.jobs.front());
            entry.jobs.pop_front();
            ++entry.running;
            --waiting_;
            if (!entry.jobs.empty()) {
                entry.since = ++arrivals_;  // its next check waits behind those already waiting
            }
            const auto now = clock_();
            if (use_.size() >= kRememberedAddresses) {
                std::erase_if(use_, [&](const auto& item) {
                    const std::chrono::duration<double> age = now - item.second.at;
                    return item.first != address &&
                           item.second.score * std::exp2(-age.count() / kHalfLife.count()) < 0.05;
                });
            }
            use_[address] = {scoreOf(address, now) + 1, now};
        }
        try {
            job(false);
        } catch (...) {
            // The job's answer is owed by what it holds; dropping it below sends that answer.
        }
        job = nullptr;  // what the job held goes before the next one starts
        {
            const std::lock_guard guard(lock_);
            const auto found = addresses_.find(address);
            if (found != addresses_.end()) {
                --found->second.running;
                if (found->second.running == 0 && found->second.jobs.empty()) {
                    addresses_.erase(found);
                }
            }
        }
    }
}

}  // namespace keeper
