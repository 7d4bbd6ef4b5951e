#pragma once

// A clock for unit tests: the second of the minute and the monotonic time are set by the test.

#include <cstdint>

#include "engine/clock.h"

namespace rp::test {

class FakeClock final : public Clock {
  public:
    explicit FakeClock(int second = 0) : second_(second) {}

    [[nodiscard]] int secondOfMinute() override { return second_; }
    [[nodiscard]] std::int64_t monotonicMs() override { return ms_; }

    void setSecond(int second) { second_ = second; }
    // Moves the monotonic time forward; whole seconds also move the second of the minute.
    void advance(std::int64_t ms);

  private:
    int second_;
    std::int64_t ms_ = 0;
};

}  // namespace rp::test
