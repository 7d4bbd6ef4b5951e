#pragma once

#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>

#include "platform/timer_bank.h"

class QTimer;

namespace rp {

class DeadlineTimer;

// The main window's timers on the Qt event loop.
//
// Every timer is a precise repeating QTimer, except two:
// - the end-of-display timer Timer1 keeps an absolute deadline on the monotonic clock
//   (DeadlineTimer) and starts counting only when the string has been painted (displayPainted());
//   if no paint comes within 100 ms (a hidden or covered window), it counts from the moment the
//   string was set;
// - the remaining-characters timer Timer2 never runs: the window updates that indicator on every
//   keystroke, so polling every millisecond would only burn time.
class QtTimerBank final : public QObject, public TimerBank {
    Q_OBJECT

  public:
    // How the end-of-display timer is made; the plain QTimer kinds exist to compare against.
    enum class DisplayTimerKind { PaintedDeadline, PlainPrecise, PlainCoarse };

    explicit QtTimerBank(DisplayTimerKind kind = DisplayTimerKind::PaintedDeadline,
                         QObject* parent = nullptr);
    ~QtTimerBank() override;
    QtTimerBank(const QtTimerBank&) = delete;
    QtTimerBank& operator=(const QtTimerBank&) = delete;

    void setTickHandler(TickHandler handler) override;
    void follow(const std::array<TimerSetting, kTimerCount>& timers) override;
    void displayPainted() override;

    // Returns whether the timer is counting (Timer1 also while it waits for the paint).
    [[nodiscard]] bool isRunning(TimerId id) const;

  private:
    struct Seen {
        bool running = false;
        std::uint64_t generation = 0;
    };
    void start(TimerId id, int intervalMs);
    void stop(TimerId id);
    void startDisplayDeadline(std::chrono::steady_clock::time_point from);
    void deliver(TimerId id);

    DisplayTimerKind kind_;
    TickHandler handler_;
    std::array<Seen, kTimerCount> seen_{};
    std::array<QTimer*, kTimerCount> timers_{};
    DeadlineTimer* const display_;
    QTimer* const paintFallback_;
    bool awaitingPaint_ = false;
    std::chrono::milliseconds displayInterval_{0};
    std::chrono::steady_clock::time_point displaySetAt_{};
};

}  // namespace rp
