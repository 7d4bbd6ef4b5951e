#pragma once

#include <QObject>
#include <chrono>

class QSocketNotifier;

namespace rp {

// A repeating timer whose first tick falls on an absolute point of the monotonic clock
// (CLOCK_MONOTONIC, a timerfd armed with TFD_TIMER_ABSTIME and watched by the event loop). Unlike
// a QTimer it gains no lateness from the slack Linux gives poll time-outs, and its deadline does
// not move when the event loop is busy at the moment it is armed.
class DeadlineTimer final : public QObject {
    Q_OBJECT

  public:
    using Clock = std::chrono::steady_clock;

    explicit DeadlineTimer(QObject* parent = nullptr);
    ~DeadlineTimer() override;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    // Ticks first at `deadline` (at once when it has passed), then every `interval`.
    // REQUIRES: interval > 0.
    void start(Clock::time_point deadline, std::chrono::nanoseconds interval);
    void stop();
    [[nodiscard]] bool isActive() const { return active_; }

  Q_SIGNALS:
    void timeout();

  private:
    void onReadable();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool active_ = false;
};

}  // namespace rp
