#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "shell/timer_bank.h"

namespace rp {

// Timers in virtual time for tests of the windows: nothing ticks until advance() moves the
// virtual clock, which then delivers every due tick in time order (ties in timer order), each
// through the handler before the next is looked for, so a handler that stops or restarts timers
// is obeyed at once. A 100-second time-out runs instantly. The remaining-characters timer is
// ignored, as the real bank ignores it.
class VirtualTimerBank final : public TimerBank {
public:
    void setTickHandler(TickHandler handler) override { handler_ = std::move(handler); }
    void follow(const std::array<TimerSetting, kTimerCount>& timers) override;

    // Moves virtual time forward by `ms`, delivering the ticks that fall due.
    void advance(std::int64_t ms);
    [[nodiscard]] std::int64_t now() const { return now_; }
    [[nodiscard]] bool isRunning(TimerId id) const;
    // Called with the new virtual time before each tick and at the end of advance(), so a fake
    // clock can follow.
    void setTimeListener(std::function<void(std::int64_t)> listener) {
        listener_ = std::move(listener);
    }

private:
    struct Slot {
        bool running = false;
        std::uint64_t generation = 0;
        int intervalMs = 0;
        std::int64_t due = 0;
    };
    TickHandler handler_;
    std::function<void(std::int64_t)> listener_;
    std::array<Slot, kTimerCount> slots_{};
    std::int64_t now_ = 0;
};

}  // namespace rp
