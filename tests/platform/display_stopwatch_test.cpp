// The display time a string really had: first paint to hide.

#include <gtest/gtest.h>

#include "platform/display_stopwatch.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;
using At = DisplayStopwatch::Clock::time_point;

TEST(DisplayStopwatch, FirstPaintToHide) {
    DisplayStopwatch watch;
    const At start{10s};
    watch.reset();
    EXPECT_FALSE(watch.measured());
    watch.painted(start);
    watch.painted(start + 3ms);  // a repaint of the same string
    EXPECT_FALSE(watch.measured());
    watch.hidden(start + 2000ms + 417us);
    watch.hidden(start + 2500ms);  // only the first hide counts
    EXPECT_EQ(watch.measured(), 2000417us);
}

TEST(DisplayStopwatch, NothingWithoutAPaint) {
    DisplayStopwatch watch;
    watch.hidden(At{5s});
    EXPECT_FALSE(watch.measured());
    watch.painted(At{6s});
    EXPECT_FALSE(watch.measured());  // a hide before the paint is not this string's
}

TEST(DisplayStopwatch, ResetForgetsTheLastString) {
    DisplayStopwatch watch;
    watch.painted(At{1s});
    watch.hidden(At{2s});
    watch.reset();
    EXPECT_FALSE(watch.measured());
    watch.painted(At{3s});
    watch.hidden(At{3s} + 10ms);
    EXPECT_EQ(watch.measured(), 10ms);
}

}  // namespace
}  // namespace rp::test
