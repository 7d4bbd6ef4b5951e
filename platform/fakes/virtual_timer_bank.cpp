/*
 * Fake timer bank in virtual time. follow() turns the wanted settings into slots, each with a
 * running flag, a generation, an interval and a due time. advance() then fires due slots one at a
 * time, earliest first, through the listener and the handler.
 */
#include "platform/fakes/virtual_timer_bank.h"

namespace rp {

void VirtualTimerBank::follow(const std::array<TimerSetting, kTimerCount>& timers) {
    for (int i = 0; i < kTimerCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const TimerSetting& wanted = timers.at(index);
        Slot& slot = slots_.at(index);
        // The remaining-digits timer and stopped timers become idle slots that keep the wanted
        // generation.
        if (static_cast<TimerId>(i) == TimerId::RemainingDigits || !wanted.running()) {
            slot = Slot{false, wanted.generation, 0, 0};
            continue;
        }
        // An unchanged running timer keeps its due time, so following the same settings again does
        // not restart its period.
        if (slot.running && slot.generation == wanted.generation) {
            continue;
        }
        // A new or changed timer first ticks one interval from now. For example, now 500 and
        // interval 1000 give due 1500.
        slot = Slot{true, wanted.generation, wanted.intervalMs, now_ + wanted.intervalMs};
    }
}

void VirtualTimerBank::advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    for (;;) {
        int next = -1;
        for (int i = 0; i < kTimerCount; ++i) {
            const Slot& slot = slots_.at(static_cast<std::size_t>(i));
            if (slot.running && slot.due <= end &&
                (next < 0 || slot.due < slots_.at(static_cast<std::size_t>(next)).due)) {
                next = i;
            }
        }
        if (next < 0) {
            break;
        }
        Slot& slot = slots_.at(static_cast<std::size_t>(next));
        now_ = slot.due;
        // The next due time is reckoned from this tick's due time, not from the current clock.
        slot.due += slot.intervalMs;
        if (listener_) {
            listener_(now_);
        }
        if (handler_) {
            handler_(static_cast<TimerId>(next));
        }
    }
    // The clock ends at `end` even when no tick fell due.
    now_ = end;
    if (listener_) {
        listener_(now_);
    }
}

bool VirtualTimerBank::isRunning(TimerId id) const {
    return slots_.at(static_cast<std::size_t>(id)).running;
}

}  // namespace rp
