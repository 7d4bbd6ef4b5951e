#pragma once

// The display time a string really had: from its first paint to the moment it was hidden, on the
// monotonic clock. The window that shows the string feeds it; the training journal keeps what it
// measures beside the display time that was set.

#include <chrono>
#include <optional>

namespace rp {

class DisplayStopwatch {
  public:
    using Clock = std::chrono::steady_clock;

    // A new string is about to be shown: forgets the times of the last one.
    void reset() {
        paintedAt_.reset();
        hiddenAt_.reset();
    }
    // The string has been painted; later paints of the same string change nothing.
    void painted(Clock::time_point at) {
        if (!paintedAt_) {
            paintedAt_ = at;
        }
    }
    // The string has left the screen; only a hide after a paint counts.
    void hidden(Clock::time_point at) {
        if (paintedAt_ && !hiddenAt_) {
            hiddenAt_ = at;
        }
    }
    // Returns the paint-to-hide time, or nothing when the string was not both painted and hidden.
    [[nodiscard]] std::optional<std::chrono::microseconds> measured() const {
        if (!paintedAt_ || !hiddenAt_) {
            return std::nullopt;
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(*hiddenAt_ - *paintedAt_);
    }

  private:
    std::optional<Clock::time_point> paintedAt_;
    std::optional<Clock::time_point> hiddenAt_;
};

}  // namespace rp
