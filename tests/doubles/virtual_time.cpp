/*
 * Simulates the program's polled timers without real waiting. Each Slot mirrors one timer's
 * generation, enabled flag and interval; sync() re-arms a slot whenever any of these changed, or
 * disarms it if the timer no longer runs or is not polled. advance() repeatedly delivers the
 * earliest due tick, calling the tick handler and then syncing again, because a tick may start,
 * stop or retime timers. All times are milliseconds since construction.
 */
#include "tests/doubles/virtual_time.h"

#include <utility>

namespace rp::test {

VirtualTime::VirtualTime(const Timers& timers, TickHandler onTick, int startSecond)
    : timers_(timers), onTick_(std::move(onTick)), startSecond_(startSecond) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // A generation one past the timer's makes every slot differ, so the first sync() arms each
        // running polled timer.
        slots_[i].generation = timers_[i].generation + 1;  // forces a first look in sync()
    }
    sync();
}

void VirtualTime::sync() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const TimerSetting& t = timers_[i];
        Slot& s = slots_[i];
        if (t.generation == s.generation && t.enabled == s.enabled &&
            t.intervalMs == s.intervalMs) {
            continue;
        }
        s.generation = t.generation;
        s.enabled = t.enabled;
        s.intervalMs = t.intervalMs;
        if (t.running() && isPolledTimer(static_cast<TimerId>(i))) {
            // Re-arming counts a full interval from now: a timer restarted at 250 ms with a 100 ms
            // interval is next due at 350.
            s.due = now_ + t.intervalMs;
        } else {
            s.due.reset();
        }
    }
}

std::optional<int> VirtualTime::earliest() const {
    std::optional<int> best;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto& due = slots_[i].due;
        // The strict comparison makes the lowest timer index win a tie.
        if (due && (!best || *due < *slots_[static_cast<std::size_t>(*best)].due)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

void VirtualTime::deliver(int index) {
    Slot& s = slots_[static_cast<std::size_t>(index)];
    now_ = *s.due;
    s.due = now_ + s.intervalMs;  // periodic; sync() re-arms or drops it if the tick changes it
    onTick_(static_cast<TimerId>(index));
    sync();
}

void VirtualTime::advance(std::int64_t ms) {
    sync();
    // A negative step is treated as zero. From 0 with a 100 ms timer, advance(250) delivers ticks
    // at 100 and 200, then leaves now at 250.
    const std::int64_t end = now_ + (ms > 0 ? ms : 0);
    for (;;) {
        const std::optional<int> next = earliest();
        if (!next || *slots_[static_cast<std::size_t>(*next)].due > end) {
            break;
        }
        deliver(*next);
    }
    now_ = end;
}

bool VirtualTime::advanceToNextTick() {
    sync();
    const std::optional<int> next = earliest();
    if (!next) {
        return false;
    }
    // Moves exactly to the earliest due time, delivering that tick and any others due at the same
    // moment.
    advance(*slots_[static_cast<std::size_t>(*next)].due - now_);
    return true;
}

std::optional<std::int64_t> VirtualTime::nextDue() {
    sync();
    const std::optional<int> next = earliest();
    if (!next) {
        return std::nullopt;
    }
    return slots_[static_cast<std::size_t>(*next)].due;
}

// Starting at second 58, 3500 ms later gives (58 + 3) % 60 = 1.
int VirtualTime::secondOfMinute() { return static_cast<int>((startSecond_ + now_ / 1000) % 60); }

}  // namespace rp::test
