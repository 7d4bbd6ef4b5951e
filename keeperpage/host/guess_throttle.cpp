/*
 * Decides whether a password check may run and records how each one ended, over one failure window
 * shared by every page. admit() drops old failures, refuses while a spacing delay is pending, and
 * otherwise counts the try as running. finish() releases the running slot and records a failure.
 * Both take the mutex.
 */
#include "keeperpage/host/guess_throttle.h"

#include <algorithm>

namespace keeper {

GuessThrottle::Admission GuessThrottle::admit(Clock::time_point now) {
    const std::lock_guard guard(lock_);
    forgetOld(now);
    if (now < nextTry_) {
        const auto wait = std::chrono::ceil<std::chrono::seconds>(nextTry_ - now);
        return {false, std::max(wait, std::chrono::seconds(1))};
    }
    // Running tries count as failures until they end, so a crowd of simultaneous tries cannot
    // slip past the limit together.
    const std::size_t used = failures_.size() + running_;
    if (used >= limits_.freeFailures) {
        // With freeFailures 10 and firstDelay 2 s: 10 used gives over 0 and 2 s, 12 used gives 8
        // s, and from 15 on the 60 s maxDelay caps it. Capping over at 30 bounds the shift.
        const std::size_t over = std::min<std::size_t>(used - limits_.freeFailures, 30);
        const auto delay =
            std::min(limits_.firstDelay * (std::int64_t{1} << over),
                     std::chrono::duration_cast<std::chrono::seconds>(limits_.maxDelay));
        nextTry_ = now + delay;
    }
    ++running_;
    return {true, std::chrono::seconds(0)};
}

void GuessThrottle::finish(Clock::time_point now, bool failed) {
    const std::lock_guard guard(lock_);
    if (running_ > 0) {
        --running_;
    }
    if (failed) {
        failures_.push_back(now);
    }
    forgetOld(now);
}

void GuessThrottle::forgetOld(Clock::time_point now) {
    while (!failures_.empty() && now - failures_.front() >= limits_.window) {
        failures_.pop_front();
    }
}

}  // namespace keeper
