/*
 * Checks VirtualTime, the test clock that drives the timers held in a TrainingState. advance moves
 * virtual milliseconds forward and calls the tick callback for each enabled timer whose interval
 * elapses, in time order. Recorder logs each tick with the virtual time it fired at and can react
 * by changing timers. VirtualTime picks those changes up before it chooses the next tick.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/doubles/virtual_time.h"

namespace rp::test {
namespace {

// time is declared last, so state, ticks and react are built before VirtualTime captures them.
struct Recorder {
    TrainingState state = makeTrainingState();
    std::vector<std::pair<std::int64_t, TimerId>> ticks;
    std::function<void(TimerId)> react;
    VirtualTime time{state.timers, [this](TimerId id) {
                         ticks.emplace_back(time.now(), id);
                         if (react) {
                             react(id);
                         }
                     }};
};

TEST(VirtualTimeTest, DeliversTicksInTimeOrder) {
    Recorder r;
    setTimerInterval(r.state, TimerId::AnswerClock, 100);
    setTimerInterval(r.state, TimerId::EndOfDisplay, 250);
    setTimerInterval(r.state, TimerId::RemainingDigits, 1);  // never polled
    r.time.advance(300);
    using P = std::pair<std::int64_t, TimerId>;
    // AnswerClock at 100 ms fires at 100, 200 and 300; EndOfDisplay at 250 lands between the
    // second and third.
    EXPECT_EQ(r.ticks, (std::vector<P>{{100, TimerId::AnswerClock},
                                       {200, TimerId::AnswerClock},
                                       {250, TimerId::EndOfDisplay},
                                       {300, TimerId::AnswerClock}}));
    EXPECT_EQ(r.time.now(), 300);
    EXPECT_EQ(r.time.monotonicMs(), 300);
}

TEST(VirtualTimeTest, ReReadsTheTimersAfterEveryTick) {
    Recorder r;
    r.react = [&r](TimerId id) {
        if (id == TimerId::EndOfDisplay) {
            // The reaction stops EndOfDisplay after its 50 ms tick and arms AnswerClock then. That
            // gives ticks at 50, 150 and 250, counted from the tick that armed it.
            setTimerInterval(r.state, TimerId::EndOfDisplay, 0);
            setTimerInterval(r.state, TimerId::AnswerClock, 100);
        }
    };
    setTimerInterval(r.state, TimerId::EndOfDisplay, 50);
    r.time.advance(260);
    ASSERT_EQ(r.ticks.size(), 3U);
    EXPECT_EQ(r.ticks[1].first, 150);
    EXPECT_EQ(r.ticks[2].first, 250);
}

TEST(VirtualTimeTest, SettingTheSameIntervalRestartsTheTimer) {
    Recorder r;
    setTimerInterval(r.state, TimerId::SeriesPause, 1000);
    r.time.advance(600);
    // Setting 1000 ms again at 600 restarts the count, so the tick comes at 1600 rather than 1000.
    setTimerInterval(r.state, TimerId::SeriesPause, 1000);
    r.time.advance(900);
    EXPECT_TRUE(r.ticks.empty());
    r.time.advance(100);
    ASSERT_EQ(r.ticks.size(), 1U);
    EXPECT_EQ(r.ticks[0].first, 1600);
    // A disabled timer never ticks.
    TimerSetting& pause = r.state.timer(TimerId::SeriesPause);
    pause.enabled = false;
    ++pause.generation;
    r.time.advance(5000);
    EXPECT_EQ(r.ticks.size(), 1U);
    // With no enabled timer left, advanceToNextTick has nothing to reach and returns false.
    EXPECT_FALSE(r.time.advanceToNextTick());
}

TEST(VirtualTimeTest, SecondOfMinuteRunsWithTheTime) {
    Recorder r;
    VirtualTime clock(
        r.state.timers, [](TimerId) {}, 58);
    // The clock starts at second 58. 2500 ms later that is 60.5 seconds, which wraps to 0.
    EXPECT_EQ(clock.secondOfMinute(), 58);
    clock.advance(2500);
    EXPECT_EQ(clock.secondOfMinute(), 0);
}

}  // namespace
}  // namespace rp::test
