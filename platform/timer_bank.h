#pragma once

// Drives the main window's timers from the TrainingState: after every operation the window hands
// the six timer settings to its bank, which starts, restarts or stops the real timers to match and
// reports each tick back through the handler.

#include <functional>

#include "engine/training_state.h"

namespace rp {

class TimerBank {
  public:
    using TickHandler = std::function<void(TimerId)>;

    virtual ~TimerBank() = default;

    // The handler receives every tick, on the thread that calls follow().
    virtual void setTickHandler(TickHandler handler) = 0;

    // Brings the timers in line with `timers`: a running timer whose generation changed (or that
    // was stopped) restarts its full interval; a timer that is not running stops.
    virtual void follow(const std::array<TimerSetting, kTimerCount>& timers) = 0;

    // The string the end-of-display timer waits for is on screen now. A bank that starts that
    // timer only once the string has been painted starts the countdown here; others ignore it.
    virtual void displayPainted() {}
};

}  // namespace rp
