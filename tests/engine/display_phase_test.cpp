/*
 * Scenario tests of the display phase: when the string's display ends and the answer box opens,
 * what the remaining-characters status says as the answer or digit count changes and when it
 * empties, how the whole-second countdown behaves, and that a check during the display does
 * nothing. Each test drives an EngineRig through start, virtual-time advances and typing, then
 * reads the state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_rig.h"

namespace rp::test {
namespace {

TEST(DisplayPhaseTest, EndOfDisplayOpensTheAnswerBox) {
    EngineRig rig;
    rig.start();
    // The default display lasts 2000 ms: one millisecond before it ends, the box is still locked.
    rig.advance(1999);
    EXPECT_TRUE(rig.state.controls.answerBoxLocked);
    rig.advance(1);
    const TrainingState& s = rig.state;
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
    EXPECT_TRUE(s.controls.checkVisible);
    EXPECT_FALSE(s.controls.answerBoxLocked);
    EXPECT_TRUE(s.controls.answerBoxVisible);
    EXPECT_FALSE(s.displayVisible);
    EXPECT_EQ(s.controls.defaultButton, DefaultButton::Check);
    // The end-of-display timer is stopped and the answer clock ticks every 100 ms, counting tenths
    // from zero.
    EXPECT_EQ(s.timer(TimerId::EndOfDisplay).intervalMs, 0);
    EXPECT_EQ(s.timer(TimerId::AnswerClock).intervalMs, 100);
    EXPECT_EQ(s.elapsedTenths, 0);
}

TEST(DisplayPhaseTest, CancelledEndOfDisplayTickChangesNothing) {
    EngineRig rig;
    rig.start();
    rig.state.displayCancelFlag = true;
    // With the cancel flag set, a delivered end-of-display tick must return without touching the
    // state; unchanged generations show that no timer was restarted.
    const TrainingState before = rig.state;
    (void)tick(rig.state, rig.env, TimerId::EndOfDisplay);
    EXPECT_EQ(rig.state.controls.checkVisible, before.controls.checkVisible);
    EXPECT_EQ(rig.state.displayVisible, before.displayVisible);
    EXPECT_EQ(rig.state.timer(TimerId::EndOfDisplay).generation,
              before.timer(TimerId::EndOfDisplay).generation);
    EXPECT_EQ(rig.state.timer(TimerId::AnswerClock).generation,
              before.timer(TimerId::AnswerClock).generation);
}

TEST(DisplayPhaseTest, RemainingCharactersFollowTheAnswer) {
    EngineRig rig;
    rig.start();
    rig.advance(2000);
    const struct {
        const char* answer;
        const char* status;
    } cases[] = {
        {"", "桁数は残り  5 桁です。"},
        {"12", "桁数は残り  3 桁です。"},
        {"12345", "桁数が一致しました。"},
        {"1234567", "桁数オーバー...  -2"},
        {"あいう", "桁数は残り  2 桁です。"},  // characters, not bytes
        {"\xEF\xBC\x95\xEF\xBC\x95\xEF\xBC\x95\xEF\xBC\x95\xEF\xBC\x95", "桁数が一致しました。"},
    };
    // The status compares the answer's character count with the digit count, 5 by default: 7
    // characters give -2, 40 give -35, and each multibyte character counts once.
    for (const auto& c : cases) {
        rig.type(c.answer);
        EXPECT_EQ(rig.state.statusText, c.status) << c.answer;
    }
    std::string forty;
    for (int i = 0; i < 40; ++i) {
        forty += "漢";
    }
    rig.type(forty);
    EXPECT_EQ(rig.state.statusText, "桁数オーバー...  -35");
}

TEST(DisplayPhaseTest, DigitCountChangeRefreshesTheIndicator) {
    EngineRig rig;
    rig.start();
    setDigitCountText(rig.state, "abc");  // reads as 0 while the indicator runs
    // No time passes here: the status changes as soon as the digit count is set.
    EXPECT_EQ(rig.state.statusText, "桁数が一致しました。");
    setDigitCountText(rig.state, "7");
    EXPECT_EQ(rig.state.statusText, "桁数は残り  7 桁です。");
}

TEST(DisplayPhaseTest, IndicatorStopsWithCheck1Click) {
    EngineRig rig;
    rig.start();
    // Turning the option off empties the status, and later typing does not fill it again.
    setShowRemainingDigits(rig.state, false);
    EXPECT_EQ(rig.state.statusText, "");
    rig.advance(2000);
    rig.type("1");
    EXPECT_EQ(rig.state.statusText, "");
}

TEST(DisplayPhaseTest, Check1ClickEmptiesARefusalMessage) {
    EngineRig rig;
    setDigitCountText(rig.state, "0");
    // With 0 digits the start leaves a message in the status; turning the option off clears that
    // as well.
    rig.start();
    ASSERT_FALSE(rig.state.statusText.empty());
    setShowRemainingDigits(rig.state, false);
    EXPECT_EQ(rig.state.statusText, "");
}

// Records the countdown digits at each tick of Timer5.
std::vector<std::string> countdown(const char* seconds, int* stoppedOnTick) {
    // Steps 40 times by 100 ms (4 s) and samples the whole-second text after each step;
    // stoppedOnTick is the first step at which the RemainingTime timer no longer runs, or 0 if it
    // never stops.
    EngineRig rig;
    setDisplaySecondsText(rig.state, seconds);
    rig.start();
    std::vector<std::string> shown;
    *stoppedOnTick = 0;
    for (int t = 1; t <= 40; ++t) {
        rig.advance(100);
        shown.push_back(rig.state.remainingDisplayWhole);
        if (*stoppedOnTick == 0 && !rig.state.timer(TimerId::RemainingTime).running()) {
            *stoppedOnTick = t;
        }
    }
    return shown;
}

TEST(DisplayPhaseTest, RemainingTimeCountsDownInWholeSeconds) {
    int stopped = 0;
    std::vector<std::string> shown = countdown("2", &stopped);
    // A 2 s display shows "1" for the first ten steps (100 to 1000 ms), then "0", and its timer
    // stops at step 20, which is 2000 ms.
    EXPECT_EQ(stopped, 20);
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(shown[static_cast<std::size_t>(t)], "1") << t;
    }
    for (int t = 10; t < 40; ++t) {
        EXPECT_EQ(shown[static_cast<std::size_t>(t)], "0") << t;
    }

    shown = countdown("0.5", &stopped);
    // A 0.5 s display stops after five steps and shows "0" from the first.
    EXPECT_EQ(stopped, 5);
    EXPECT_EQ(shown.front(), "0");

    // A display that is not a whole number of tenths ends just below 0: "0", never "-1".
    shown = countdown("1.25", &stopped);
    // 1.25 s stops at step 13 (1300 ms), the first step past its end; 0.05 s stops at the first
    // step.
    EXPECT_EQ(stopped, 13);
    EXPECT_EQ(shown.back(), "0");
    shown = countdown("0.05", &stopped);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(shown.front(), "0");
}

TEST(DisplayPhaseTest, CheckWhileTheStringIsShownDoesNothing) {
    EngineRig rig;
    rig.start();
    EXPECT_EQ(rig.state.controls.defaultButton, DefaultButton::Inert);
    EXPECT_FALSE(rig.state.controls.startVisible);
    EXPECT_FALSE(rig.state.controls.checkVisible);
    rig.check();  // the check button is hidden: nothing happens
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    EXPECT_EQ(rig.state.answeredCount, 0);
}

}  // namespace
}  // namespace rp::test
