/*
 * Supplies the clock engine with the local wall-clock second and the steady clock in milliseconds.
 * secondOfMinute caches by UTC second: while the whole-second count since the epoch stays the
 * same, it returns the stored local second and does not call localtime_r again.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

namespace rp {

int SystemClock::secondOfMinute() {
    const std::int64_t utc = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    if (utc != cachedUtcSecond_) {
        const auto t = static_cast<std::time_t>(utc);
        std::tm local{};
        // If the local conversion fails, the UTC second is used instead. The double modulo keeps
        // it in 0–59 even for a negative count: -1 gives ((-1 + 60) % 60) = 59.
        if (localtime_r(&t, &local) != nullptr) {
            cachedLocalSecond_ = local.tm_sec % 60;  // a leap second reads as 0
        } else {
            cachedLocalSecond_ = static_cast<int>(((utc % 60) + 60) % 60);
        }
        // This is stored after either branch, so a failed conversion is not retried within the
        // same second.
        cachedUtcSecond_ = utc;
    }
    return cachedLocalSecond_;
}

// The steady clock only moves forward, so wall-clock changes never affect intervals measured with
// it.
std::int64_t SystemClock::monotonicMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace rp
