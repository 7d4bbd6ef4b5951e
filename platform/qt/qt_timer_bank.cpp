/*
 * Drives the window's timers from a table of wanted settings. follow() compares each entry with
 * what it last saw and starts or stops only the timers that changed. Every timeout goes through
 * deliver() to the single tick handler. Most ids get a QTimer made once in the constructor, and
 * the remaining-digits id gets none. In PaintedDeadline mode, the end-of-display id uses a
 * DeadlineTimer armed by displayPainted() or, after 100 ms, by a fallback counting from the start.
 * awaitingPaint_ lets only the first of the two arm it.
 */
#include "platform/qt/qt_timer_bank.h"

#include <QTimer>

#include "platform/qt/deadline_timer.h"

namespace rp {
namespace {

// How long the end-of-display timer waits for a paint before counting from the moment it was set.
constexpr std::chrono::milliseconds kPaintWait{100};

int indexOf(TimerId id) { return static_cast<int>(id); }

// Ids for which this returns false keep a null slot in timers_, which start, stop and isRunning
// treat as a timer that never runs.
bool usesQTimer(TimerId id, QtTimerBank::DisplayTimerKind kind) {
    if (id == TimerId::RemainingDigits) {
        return false;
    }
    return id != TimerId::EndOfDisplay || kind != QtTimerBank::DisplayTimerKind::PaintedDeadline;
}

}  // namespace

QtTimerBank::QtTimerBank(DisplayTimerKind kind, QObject* parent)
    : QObject(parent),
      kind_(kind),
      display_(new DeadlineTimer(this)),
      paintFallback_(new QTimer(this)) {
    for (int i = 0; i < kTimerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        if (!usesQTimer(id, kind_)) {
            continue;
        }
        auto* timer = new QTimer(this);
        // Only the PlainCoarse kind makes the end-of-display timer coarse; all the others are
        // precise.
        const bool coarse = id == TimerId::EndOfDisplay && kind_ == DisplayTimerKind::PlainCoarse;
        timer->setTimerType(coarse ? Qt::CoarseTimer : Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { deliver(id); });
        timers_.at(static_cast<std::size_t>(i)) = timer;
    }
    connect(display_, &DeadlineTimer::timeout, this, [this] { deliver(TimerId::EndOfDisplay); });
    paintFallback_->setSingleShot(true);
    paintFallback_->setTimerType(Qt::PreciseTimer);
    // Counts from displaySetAt_ rather than now, so a missing paint costs no time: if it was set
    // at t, the fallback fires at t+100 ms but the deadline stays at t plus the interval.
    connect(paintFallback_, &QTimer::timeout, this, [this] {
        if (awaitingPaint_) {
            startDisplayDeadline(displaySetAt_);
        }
    });
}

QtTimerBank::~QtTimerBank() = default;

void QtTimerBank::setTickHandler(TickHandler handler) { handler_ = std::move(handler); }

void QtTimerBank::follow(const std::array<TimerSetting, kTimerCount>& timers) {
    for (int i = 0; i < kTimerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        const TimerSetting& wanted = timers.at(static_cast<std::size_t>(i));
        Seen& seen = seen_.at(static_cast<std::size_t>(i));
        if (!wanted.running()) {
            if (seen.running) {
                stop(id);
            }
            seen = Seen{false, wanted.generation};
            continue;
        }
        // A timer restarts only when it is wanted running and either was stopped or has a new
        // generation; the same generation leaves it counting.
        if (seen.running && seen.generation == wanted.generation) {
            continue;
        }
        seen = Seen{true, wanted.generation};
        start(id, wanted.intervalMs);
    }
}

void QtTimerBank::start(TimerId id, int intervalMs) {
    if (id == TimerId::EndOfDisplay && kind_ == DisplayTimerKind::PaintedDeadline) {
        display_->stop();
        // The deadline is not armed yet; it waits for displayPainted() or the fallback.
        displayInterval_ = std::chrono::milliseconds(intervalMs);
        displaySetAt_ = std::chrono::steady_clock::now();
        awaitingPaint_ = true;
        paintFallback_->start(kPaintWait);
        return;
    }
    if (QTimer* timer = timers_.at(static_cast<std::size_t>(indexOf(id)))) {
        timer->start(intervalMs);
    }
}

void QtTimerBank::stop(TimerId id) {
    // Clears the paint wait whatever the kind, so a paint after the stop cannot arm the deadline
    // again.
    if (id == TimerId::EndOfDisplay) {
        awaitingPaint_ = false;
        paintFallback_->stop();
        display_->stop();
    }
    if (QTimer* timer = timers_.at(static_cast<std::size_t>(indexOf(id)))) {
        timer->stop();
    }
}

void QtTimerBank::displayPainted() {
    // Ignored unless a start is waiting, so later paints do not push the deadline back.
    if (awaitingPaint_) {
        startDisplayDeadline(std::chrono::steady_clock::now());
    }
}

void QtTimerBank::startDisplayDeadline(std::chrono::steady_clock::time_point from) {
    // Clearing the flag first makes this run once per start, whichever of paint or fallback calls
    // it first.
    awaitingPaint_ = false;
    paintFallback_->stop();
    display_->start(from + displayInterval_, displayInterval_);
}

bool QtTimerBank::isRunning(TimerId id) const {
    if (id == TimerId::EndOfDisplay && kind_ == DisplayTimerKind::PaintedDeadline) {
        return awaitingPaint_ || display_->isActive();
    }
    const QTimer* timer = timers_.at(static_cast<std::size_t>(indexOf(id)));
    return timer != nullptr && timer->isActive();
}

// Ticks that come before a handler is set are dropped.
void QtTimerBank::deliver(TimerId id) {
    if (handler_) {
        handler_(id);
    }
}

}  // namespace rp
