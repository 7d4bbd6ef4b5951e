/*
 * Moves the fake monotonic time forward and carries every whole-second boundary it crosses into
 * the second of the minute.
 */
#include "tests/doubles/fake_clock.h"

namespace rp::test {

// Counts boundaries crossed, not ms / 1000: at 1500 ms and second 59, advance(600) gives 2100 ms,
// one boundary crossed, and second (59 + 1) % 60 = 0.
void FakeClock::advance(std::int64_t ms) {
    const std::int64_t before = ms_ / 1000;
    ms_ += ms;
    second_ = static_cast<int>((second_ + (ms_ / 1000 - before)) % 60);
}

}  // namespace rp::test
