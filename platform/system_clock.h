#pragma once

// The real clock: the local wall clock's second and the steady clock, without a GUI toolkit.

#include <cstdint>

#include "engine/clock.h"

namespace rp {

class SystemClock final : public Clock {
  public:
    // The local second is the UTC second shifted by the local offset; the offset is looked up
    // (localtime_r) at most once per new UTC second, because a problem draws up to ~150 times.
    [[nodiscard]] int secondOfMinute() override;
    [[nodiscard]] std::int64_t monotonicMs() override;

  private:
    std::int64_t cachedUtcSecond_ = -1;
    int cachedLocalSecond_ = 0;
};

}  // namespace rp
