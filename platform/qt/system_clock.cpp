/*
 * Gives the local seconds field (0 to 59) and steady_clock milliseconds, whose epoch is
 * unspecified, so only their differences mean anything.
 */
#include "platform/qt/system_clock.h"

#include <QTime>
#include <chrono>

namespace rp {

int SystemClock::secondOfMinute() { return QTime::currentTime().second(); }

std::int64_t SystemClock::monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace rp
