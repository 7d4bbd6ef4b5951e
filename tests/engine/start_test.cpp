/*
 * Tests what start() does through EngineRig. It checks the digit count first, then the display
 * time. A refusal beeps once, keeps the rig Idle and turns the setting controls back on. An
 * accepted start builds the answer key and its reverse and arms the display timer and the aid
 * timers. Most cases build a fresh rig, so beeps and traces belong to that case alone. The later
 * tests call start again mid-problem to check that the running problem's timers, answer and
 * counters are dropped.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/texts.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

// The rows show which texts each check accepts. The count takes leading zeros, surrounding spaces
// and a whole-valued 5.0. It refuses fractions, trailing junk, -0, 1e999 and 31. The seconds take
// 0.01 to 60, and trailing junk after a number passes. The two-wrong row expects the count's
// message because the count is checked first.
TEST(StartTest, ValidatesDigitCountThenDisplayTime) {
    const struct {
        const char* digits;
        const char* seconds;
        std::string_view message;  // empty: accepted
    } cases[] = {
        {"30", "60", ""},
        {"5", "0.01", ""},
        {"05", "2", ""},
        {"5.0", "2abc", ""},
        {" 7 ", "2", ""},
        {"31", "2", texts::training::kDigitCountRefused},
        {"0", "2", texts::training::kDigitCountRefused},
        {"4.5", "2", texts::training::kDigitCountRefused},
        {"", "2", texts::training::kDigitCountRefused},
        {"abc", "2", texts::training::kDigitCountRefused},
        {"5abc", "2", texts::training::kDigitCountRefused},
        {"1e999", "2", texts::training::kDigitCountRefused},
        {"nan", "2", texts::training::kDigitCountRefused},
        {"-0", "2", texts::training::kDigitCountRefused},
        {".", "2", texts::training::kDigitCountRefused},
        {"\xEF\xBC\x95", "2", texts::training::kDigitCountRefused},  // full-width 5
        {"abc", "0", texts::training::kDigitCountRefused},  // both wrong: the count's message
        {"5", "60.5", texts::training::kDisplaySecondsRefused},
        {"5", "0.005", texts::training::kDisplaySecondsRefused},
        {"5", "0", texts::training::kDisplaySecondsRefused},
        {"5", "", texts::training::kDisplaySecondsRefused},
        {"5", "inf", texts::training::kDisplaySecondsRefused},
        {"5", "1e999", texts::training::kDisplaySecondsRefused},
        {"5", "-0", texts::training::kDisplaySecondsRefused},
        {"5", "\xEF\xBC\x92", texts::training::kDisplaySecondsRefused},  // full-width 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " / " + c.seconds);
        // A new rig for every row keeps the expected beep count at exactly 0 or 1 for this row.
        EngineRig rig;
        setDigitCountText(rig.state, c.digits);
        setDisplaySecondsText(rig.state, c.seconds);
        rig.start();
        // An accepted start moves to Presenting without a beep. A refused one stays Idle and
        // restores every setting control so the user can correct the text.
        if (c.message.empty()) {
            EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
            EXPECT_EQ(rig.feedback.beeps(), 0);
        } else {
            EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
            EXPECT_EQ(rig.feedback.beeps(), 1);
            EXPECT_EQ(rig.state.statusText, c.message);
            EXPECT_TRUE(rig.state.controls.settingBoxesEnabled);
            EXPECT_TRUE(rig.state.controls.checkBoxesEnabled);
            EXPECT_TRUE(rig.state.controls.defaultsButtonVisible);
            EXPECT_TRUE(rig.state.controls.startVisible);
            EXPECT_TRUE(rig.state.controls.answerBoxLocked);
            EXPECT_TRUE(rig.state.controls.optionMenusVisible);
        }
    }
}

TEST(StartTest, RefusedDisplayTimeHidesTheAnswerBoxRefusedCountKeepsIt) {
    EngineRig rig;
    rig.start();
    rig.answerCorrectly();
    ASSERT_TRUE(rig.state.controls.answerBoxVisible);
    ASSERT_TRUE(rig.state.correctMarkVisible);

    // The traces are cleared before validation, so the mark and the elapsed time reset even though
    // this start is refused and no problem begins.
    setDigitCountText(rig.state, "31");
    rig.start();
    EXPECT_TRUE(rig.state.controls.answerBoxVisible);
    EXPECT_FALSE(rig.state.correctMarkVisible);  // the traces went before the validation
    EXPECT_EQ(rig.state.elapsedTenths, 0);

    // With a valid count restored, only the display time is refused, which is the case that hides
    // the answer box.
    setDigitCountText(rig.state, "5");
    setDisplaySecondsText(rig.state, "0");
    rig.start();
    EXPECT_FALSE(rig.state.controls.answerBoxVisible);
}

TEST(StartTest, CreatesTheProblemAndArmsTheTimers) {
    EngineRig rig;
    setDigitCountText(rig.state, "8");
    rig.start();
    const TrainingState& s = rig.state;
    // Eight decimal digits, matching the count set above; reversedKey is the key read backwards
    // and displayText shows it unchanged.
    ASSERT_EQ(s.answerKey.size(), 8U);
    EXPECT_EQ(s.reversedKey, std::string(s.answerKey.rbegin(), s.answerKey.rend()));
    EXPECT_EQ(s.displayText, s.answerKey);
    EXPECT_EQ(s.answerKey.find_first_not_of("0123456789"), std::string::npos);
    // The default display time is 2 seconds, hence 2000 ms; the digit aid is armed at 1 ms and the
    // time aid at 100 ms.
    EXPECT_EQ(s.timer(TimerId::EndOfDisplay).intervalMs, 2000);
    EXPECT_EQ(s.timer(TimerId::RemainingDigits).intervalMs, 1);
    EXPECT_EQ(s.timer(TimerId::RemainingTime).intervalMs, 100);
    EXPECT_EQ(s.remainingDisplayTime, 1.9);
    // Inert while the string is shown, unlike Start after a refusal.
    EXPECT_EQ(s.controls.defaultButton, DefaultButton::Inert);
    EXPECT_EQ(s.statusText, "桁数は残り  8 桁です。");  // the indicator shows the full count
    EXPECT_EQ(s.verdict, Verdict::None);
    EXPECT_FALSE(s.controls.optionMenusVisible);
}

// Seconds become milliseconds, with ties going to the even neighbour. 0.0125 s is 12.5 ms and
// gives 12, 0.0135 s is 13.5 ms and gives 14, 0.0105 s gives 10, and 1.2345 s is 1234.5 ms and
// gives 1234.
TEST(StartTest, DisplayIntervalRoundsHalvesToEven) {
    const struct {
        const char* seconds;
        int ms;
    } cases[] = {{"2", 2000},   {"0.0125", 12}, {"0.0135", 14},  {"0.01", 10},
                 {"60", 60000}, {"0.0105", 10}, {"1.2345", 1234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EngineRig rig;
        rig.state.settings.displaySeconds = c.seconds;  // creationpro trusts its caller
        creationpro(rig.state, rig.env);
        EXPECT_EQ(rig.state.timer(TimerId::EndOfDisplay).intervalMs, c.ms);
    }
    EngineRig rig;
    rig.state.settings.displaySeconds = "0.0004";  // rounds to 0 ms: the display must still end
    creationpro(rig.state, rig.env);
    // 0.4 ms would round to 0, an interval that stops a timer, so it is raised to 1 ms.
    EXPECT_EQ(rig.state.timer(TimerId::EndOfDisplay).intervalMs, 1);
}

TEST(StartTest, OneCharacterKeysAreTheirOwnReverse) {
    EngineRig rig;
    setDigitCountText(rig.state, "1");
    // One rig restarts in each mode; a single character must equal its reverse whatever the
    // character set.
    for (CharMode mode : {CharMode::Digits, CharMode::Letters, CharMode::Mixed}) {
        setCharMode(rig.state, mode);
        rig.start();
        EXPECT_EQ(rig.state.answerKey.size(), 1U);
        EXPECT_EQ(rig.state.answerKey, rig.state.reversedKey);
    }
}

TEST(StartTest, AidsOffLeaveTheirTimersAlone) {
    EngineRig rig;
    setShowRemainingDigits(rig.state, false);
    setShowRemainingTime(rig.state, false);
    // The 4.2 is a marker that start must leave alone when the remaining-time aid is off.
    rig.state.remainingDisplayTime = 4.2;
    rig.start();
    EXPECT_EQ(rig.state.timer(TimerId::RemainingDigits).intervalMs, 0);
    EXPECT_EQ(rig.state.timer(TimerId::RemainingTime).intervalMs, 0);
    EXPECT_EQ(rig.state.remainingDisplayTime, 4.2);
    EXPECT_EQ(rig.state.statusText, "");
    // Passing the 2000 ms display and typing would feed the digit indicator if it were on; the
    // status stays empty.
    rig.advance(2000);
    rig.type("123");
    EXPECT_EQ(rig.state.statusText, "");
}

TEST(StartTest, MenuStartWhileAnsweringStartsCleanWithoutAVerdict) {
    EngineRig rig;
    rig.start();
    // 2000 ms ends the display; 500 ms more and two typed characters put the rig mid-answer.
    rig.advance(2000);
    rig.advance(500);
    rig.type("12");
    ASSERT_EQ(rig.phase(), TrainingPhase::Answering);
    rig.start();
    const TrainingState& s = rig.state;
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    EXPECT_FALSE(s.timer(TimerId::AnswerClock).running());
    EXPECT_FALSE(s.controls.checkVisible);
    EXPECT_TRUE(s.displayVisible);
    EXPECT_EQ(s.answerText, "");
    EXPECT_EQ(s.elapsedTenths, 0);
    EXPECT_EQ(s.answeredCount, 0);
    EXPECT_EQ(s.timeHistory, "!!?");
    // The new problem runs its full course.
    rig.advance(1999);
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    // At the 2000th millisecond after the second start the display ends. Elapsed time still reads
    // 0, so none of the abandoned problem's 500 ms carried over.
    rig.advance(1);
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
    EXPECT_EQ(s.elapsedTenths, 0);
}

TEST(StartTest, MenuStartWhilePresentingRestartsTheDisplay) {
    EngineRig rig;
    rig.start();
    // Restarting 1500 ms into the display rearms EndOfDisplay from the new start. The phase then
    // changes 2000 ms later, not 500 ms later.
    rig.advance(1500);
    rig.start();
    rig.advance(1999);
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    rig.advance(1);
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
}

TEST(StartTest, RefusedMenuStartAbandonsTheProblemAndGivesTheSettingsBack) {
    const struct {
        const char* when;
        int msIntoTheProblem;
    } cases[] = {
        {"while the string is shown", 500},
        {"while answering", 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        EngineRig rig;
        rig.start();
        rig.advance(c.msIntoTheProblem);
        ASSERT_FALSE(rig.state.controls.optionMenusVisible);
        // the dialog's lower limit lets 0.005 in while the problem runs
        (void)applySettingsDialog(rig.state, {"5", "0.005", false, ""});
        // start now refuses the stored 0.005 seconds. It drops the running problem whether it was
        // showing or answering and hands back the Idle controls with Start as default.
        rig.start();
        EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
        EXPECT_EQ(rig.state.statusText, texts::training::kDisplaySecondsRefused);
        EXPECT_TRUE(rig.state.controls.startVisible);
        EXPECT_FALSE(rig.state.controls.checkVisible);
        EXPECT_EQ(rig.state.controls.defaultButton, DefaultButton::Start);
        EXPECT_TRUE(rig.state.controls.optionMenusVisible);
        EXPECT_TRUE(modeChangeAllowed(rig.state));
        EXPECT_TRUE(rig.state.controls.settingBoxesEnabled);
        EXPECT_TRUE(rig.state.controls.checkBoxesEnabled);
        EXPECT_TRUE(rig.state.controls.defaultsButtonVisible);
        // 200 seconds of virtual time pass with no answer counted, so the dropped problem's timers
        // no longer drive it.
        rig.advance(200'000);
        EXPECT_EQ(rig.state.answeredCount, 0);
    }
}

}  // namespace
}  // namespace rp::test
