#pragma once
// Slows password guessing over the whole host. Failed checks on any page are counted in a
// sliding window; up to `freeFailures` of them in a window cost nothing. Past that, tries are
// spaced: each try admitted over the limit holds the next one back by a delay that doubles with
// every further failure in the window (firstDelay, 2 x firstDelay, ... up to maxDelay), and the
// delays shrink again as old failures leave the window. A right password is a try like any other
// and opens at once when admitted; only failures count.
#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>

namespace keeper {

class GuessThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        std::chrono::seconds window{60};
        std::size_t freeFailures = 10;
        std::chrono::seconds firstDelay{2};
        std::chrono::seconds maxDelay{60};
    };
    struct Admission {
        bool admitted = false;
        std::chrono::seconds retryAfter{0};  // when refused: whole seconds, at least 1
    };

    explicit GuessThrottle(Limits limits) : limits_(limits) {}

    // Whether a check may run now. An admitted try must be followed by exactly one finish().
    [[nodiscard]] Admission admit(Clock::time_point now);
    // An admitted try has ended; `failed` when it was a wrong password.
    void finish(Clock::time_point now, bool failed);
    [[nodiscard]] const Limits& limits() const { return limits_; }

  private:
    void forgetOld(Clock::time_point now);

    const Limits limits_;
    std::mutex lock_;
    std::deque<Clock::time_point> failures_;  // within the window, oldest first
    std::size_t running_ = 0;
    Clock::time_point nextTry_{};
};

}  // namespace keeper
