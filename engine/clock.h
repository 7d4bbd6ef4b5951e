#pragma once

#include <cstdint>

namespace rp {

// The local wall clock and the monotonic clock, injected so tests can drive time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Returns the second of the current local minute, 0..59.
    [[nodiscard]] virtual int secondOfMinute() = 0;
    // Returns milliseconds on a monotonic clock (arbitrary origin).
    [[nodiscard]] virtual std::int64_t monotonicMs() = 0;
};

}  // namespace rp
