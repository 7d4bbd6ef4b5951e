#include "keeperpage/host/check_queue.h"

namespace keeper {

CheckQueue::CheckQueue(Limits limits) : limits_(limits) {
    workers_.reserve(limits_.workers);
    for (std::size_t i = 0; i < limits_.workers; ++i) {
        workers_.emplace_back([this] { work(); });
    }
}

CheckQueue::~CheckQueue() { stop(); }

CheckQueue::Refusal CheckQueue::submit(const std::string& address, Job job) {
    {
        const std::lock_guard guard(lock_);
        if (stopping_) {
            return Refusal::Stopped;
        }
        auto& entry = addresses_[address];
        if (entry.jobs.size() + entry.running >= limits_.perAddress) {
            if (entry.jobs.empty() && entry.running == 0) {
                addresses_.erase(address);
            }
            return Refusal::AddressFull;
        }
        if (waiting_ >= limits_.maxWaiting) {
            if (entry.jobs.empty() && entry.running == 0) {
                addresses_.erase(address);
            }
            return Refusal::QueueFull;
        }
        if (entry.jobs.empty() && entry.running == 0) {
            turns_.insert(std::next(turns_.begin(), static_cast<std::ptrdiff_t>(fresh_)), address);
            ++fresh_;
        } else if (entry.jobs.empty()) {
            turns_.push_back(address);
        }
        entry.jobs.push_back(std::move(job));
        ++waiting_;
    }
    ready_.notify_one();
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
            turns_.clear();
            fresh_ = 0;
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

void CheckQueue::work() {
    while (true) {
        Job job;
        std::string address;
        {
            std::unique_lock guard(lock_);
            ready_.wait(guard, [this] { return stopping_ || !turns_.empty(); });
            if (stopping_) {
                return;
            }
            address = std::move(turns_.front());
            turns_.pop_front();
            fresh_ -= fresh_ > 0 ? 1 : 0;
            auto& entry = addresses_.at(address);
            job = std::move(entry.jobs.front());
            entry.jobs.pop_front();
            ++entry.running;
            --waiting_;
            if (!entry.jobs.empty()) {
                turns_.push_back(address);  // its next check waits for the others' turns
            }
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
