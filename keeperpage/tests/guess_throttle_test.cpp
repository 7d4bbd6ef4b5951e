// The host-wide guessing throttle in virtual time.
#include "keeperpage/host/guess_throttle.h"

#include <gtest/gtest.h>

#include <vector>

namespace keeper {
namespace {

using namespace std::chrono_literals;
using Clock = GuessThrottle::Clock;

class GuessThrottleTest : public ::testing::Test {
  protected:
    // A wrong password tried now; returns how long it was told to wait (0 s: it ran).
    std::chrono::seconds guess(bool right = false) {
        const auto admission = throttle.admit(now);
        if (admission.admitted) {
            throttle.finish(now, !right);
        }
        return admission.retryAfter;
    }

    GuessThrottle throttle{{.window = 60s, .freeFailures = 3, .firstDelay = 2s, .maxDelay = 16s}};
    Clock::time_point now{};
};

TEST_F(GuessThrottleTest, FreeFailuresThenGrowingDelays) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guess(), 0s) << "free failure " << i + 1;
    }
    // Past the free ones each admitted try holds the next back, twice as long as the last.
    std::vector<std::chrono::seconds> delays;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(guess(), 0s);
        const auto wait = guess();
        delays.push_back(wait);
        now += wait;
    }
    EXPECT_EQ(delays, (std::vector<std::chrono::seconds>{2s, 4s, 8s, 16s, 16s}));
}

TEST_F(GuessThrottleTest, RetryAfterCountsDownAndIsNeverZero) {
    for (int i = 0; i < 4; ++i) {
        (void)guess();
    }
    EXPECT_EQ(guess(), 2s);
    now += 1500ms;
    EXPECT_EQ(guess(), 1s) << "half a second left reads as one";
    now += 500ms;
    EXPECT_EQ(guess(), 0s);
}

TEST_F(GuessThrottleTest, RightPasswordOpensWhenItsTurnComesAndCountsNothing) {
    for (int i = 0; i < 4; ++i) {
        (void)guess();
    }
    EXPECT_EQ(guess(true), 2s) << "the right password waits like any try";
    now += 2s;
    EXPECT_EQ(guess(true), 0s) << "and then runs";
    now += 4s;  // the delay set by that try, which was no failure
    EXPECT_EQ(guess(), 0s);
    EXPECT_EQ(guess(), 4s) << "the right password added no failure: the step is still 4 s";
}

TEST_F(GuessThrottleTest, FailuresLeaveTheWindow) {
    for (int i = 0; i < 4; ++i) {
        (void)guess();
    }
    EXPECT_GT(guess(), 0s);
    now += 60s;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(guess(), 0s) << "a minute later the old failures are forgotten";
    }
}

TEST_F(GuessThrottleTest, SimultaneousTriesCannotSlipPastTogether) {
    // Tries admitted but still running count against the free failures.
    int admitted = 0;
    for (int i = 0; i < 20; ++i) {
        admitted += throttle.admit(now).admitted ? 1 : 0;
    }
    EXPECT_EQ(admitted, 4) << "three free tries and one spaced try";
    for (int i = 0; i < admitted; ++i) {
        throttle.finish(now, true);
    }
}

}  // namespace
}  // namespace keeper
