#pragma once

#include <functional>

#include "platform/timer_bank.h"
#include "tests/doubles/virtual_time.h"

namespace rp::test {

// The engine's virtual time (engine/virtual_time.h) as a window's timer bank, for GUI tests:
// nothing ticks until advance() moves the virtual clock, which then delivers every due tick in
// order through the window, so a 100-second time-out runs instantly. The bank is also the
// window's clock (clock()).
class VirtualTimerBank final : public TimerBank {
  public:
    explicit VirtualTimerBank(int startSecond = 0);

    void setTickHandler(TickHandler handler) override { handler_ = std::move(handler); }
    void follow(const VirtualTime::Timers& timers) override { timers_ = timers; }
    // The window reports that its string has been painted: runs `whenDisplayPainted`, if set.
    void displayPainted() override {
        if (whenDisplayPainted) {
            whenDisplayPainted();
        }
    }
    std::function<void()> whenDisplayPainted;

    // Moves virtual time forward by `ms`, delivering the ticks that fall due.
    void advance(std::int64_t ms) { time_.advance(ms); }
    [[nodiscard]] std::int64_t now() const { return time_.now(); }
    [[nodiscard]] Clock& clock() { return time_; }
    // Returns whether the timer would tick (the remaining-characters timer never does).
    [[nodiscard]] bool isRunning(TimerId id) const;

  private:
    VirtualTime::Timers timers_{};
    TickHandler handler_;
    VirtualTime time_;
};

}  // namespace rp::test
