#include "platform/qt/deadline_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>

namespace rp {
namespace {

timespec toTimespec(std::chrono::nanoseconds ns) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(ns);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds.count());
    ts.tv_nsec = static_cast<long>((ns - seconds).count());
    return ts;
}

}  // namespace

DeadlineTimer::DeadlineTimer(QObject* parent)
    : QObject(parent), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    // std::chrono::steady_clock reads CLOCK_MONOTONIC on Linux, so its time points can be handed
    // to the timerfd as they are.
    static_assert(Clock::is_steady);
    if (fd_ >= 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::onReadable);
    }
}

DeadlineTimer::~DeadlineTimer() {
    if (fd_ >= 0) {
        delete notifier_;
        ::close(fd_);
    }
}

void DeadlineTimer::start(Clock::time_point deadline, std::chrono::nanoseconds interval) {
    if (fd_ < 0) {
        return;
    }
    itimerspec setting{};
    // A zero it_value would disarm the timer: a deadline at the clock's origin is long past.
    setting.it_value =
        toTimespec(std::max(deadline.time_since_epoch(), std::chrono::nanoseconds(1)));
    setting.it_interval = toTimespec(interval);
    active_ = timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
}

void DeadlineTimer::stop() {
    active_ = false;
    if (fd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }
}

void DeadlineTimer::onReadable() {
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(fd_, &expirations, sizeof expirations);
    // A tick drained by stop() or a re-arm in between reads nothing (EAGAIN): nothing to report.
    if (got != static_cast<ssize_t>(sizeof expirations) || !active_) {
        return;
    }
    // Missed periods are not replayed: one tick, as a repeating window timer gives.
    Q_EMIT timeout();
}

}  // namespace rp
