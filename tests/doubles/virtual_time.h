#pragma once

// Virtual time for tests: the six timers of a TrainingState ticking on a simulated clock.
//
// VirtualTime watches an array of TimerSetting (normally state.timers) the way a real timer bank
// does: a timer whose generation or enabled state changed is (re)started at now(), due every
// intervalMs while enabled with an interval above 0. advance(ms) moves now() forward and, for each
// due tick in time order (ties by timer number), sets now() to the tick's time and calls the tick
// handler, then re-reads all the settings, so a tick that stops, starts or re-arms any timer takes
// effect at once. Changes made between advance() calls count from the current now().
// Timer2 is not delivered (isPolledTimer): the engine keeps its indicator current without it.
//
// It is also a Clock: monotonicMs() is now() and secondOfMinute() runs from startSecond.
//
//   TrainingState state = makeTrainingState();
//   VirtualTime time(state.timers, [&](TimerId id) { (void)tick(state, env, id); });
//   startpro(state, env);
//   time.advance(2000);   // the display ends
//
// Pure C++; used by the engine's tests and by GUI tests that replace the window's timer bank.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/clock.h"
#include "engine/training_state.h"

namespace rp::test {

class VirtualTime final : public Clock {
  public:
    using Timers = std::array<TimerSetting, kTimerCount>;
    using TickHandler = std::function<void(TimerId)>;

    // `timers` must outlive this object. REQUIRES: 0 <= startSecond < 60.
    VirtualTime(const Timers& timers, TickHandler onTick, int startSecond = 0);

    [[nodiscard]] std::int64_t now() const { return now_; }

    // Moves time forward by `ms` (>= 0), delivering every tick due up to and including the end.
    void advance(std::int64_t ms);

    // Moves to the next due tick and delivers it (and any other tick due at the same moment).
    // Returns false, without moving, when no timer runs.
    bool advanceToNextTick();

    // Returns the time of the next due tick, if any timer runs.
    [[nodiscard]] std::optional<std::int64_t> nextDue();

    [[nodiscard]] int secondOfMinute() override;
    [[nodiscard]] std::int64_t monotonicMs() override { return now_; }

  private:
    struct Slot {
        std::uint64_t generation = 0;
        bool enabled = true;
        int intervalMs = 0;
        std::optional<std::int64_t> due;
    };

    void sync();
    [[nodiscard]] std::optional<int> earliest() const;
    void deliver(int index);

    const Timers& timers_;
    TickHandler onTick_;
    int startSecond_;
    std::int64_t now_ = 0;
    std::array<Slot, kTimerCount> slots_{};
};

}  // namespace rp::test
