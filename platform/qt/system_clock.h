#pragma once

#include "platform/clock.h"

namespace rp {

// The machine's local wall clock and its monotonic clock.
class SystemClock final : public Clock {
public:
    [[nodiscard]] int secondOfMinute() override;
    [[nodiscard]] std::int64_t monotonicMs() override;
};

}  // namespace rp
