/*
 * Checks the settings rules and the operations that change the training state. These are the
 * digit-count and display-seconds rules, the settings dialog, clearpro, defaultpro and the mode
 * labels. clearpro resets settings, results and timers but keeps the answer key with its reversed
 * key. defaultpro restores the settings and the series arming while the results, the time history
 * and the key stay as they were. Mode-label clicks return whether they were taken: refused during
 * a single problem, accepted from the second problem of a series. Invariants are checked with
 * invariantViolations.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/settings_record.h"
#include "engine/texts.h"
#include "engine_rig.h"
#include "settings_dialog_ok_cases.h"
#include "tests/doubles/invariants.h"

namespace rp::test {
namespace {

TEST(SettingsRulesTest, DigitCountAndDisplaySeconds) {
    const struct {
        const char* text;
        bool valid;
    } counts[] = {{"5", true},    {"05", true},   {"5.0", true},  {" 5 ", true},
                  {"1", true},    {"30", true},   {"30.0", true}, {"5.5", false},
                  {"31", false},  {"0", false},   {"", false},    {"abc", false},
                  {"-5", false},  {"5x", false},  {"1e1", true},  {"1e999", false},
                  {"nan", false}, {"inf", false}, {".", false},   {"\xEF\xBC\x95", false}};
    for (const auto& c : counts) {
        EXPECT_EQ(isValidDigitCount(c.text), c.valid) << c.text;
    }
    const struct {
        const char* text;
        double lowest;
        bool valid;
    } seconds[] = {{"0.01", 0.01, true},   {"60", 0.01, true},     {"0.005", 0.01, false},
                   {"60.5", 0.01, false},  {"61", 0.01, false},    {"0.005", 0.001, true},
                   {"0.001", 0.001, true}, {"0", 0.001, false},    {"2abc", 0.01, true},
                   {"", 0.01, false},      {"1e999", 0.01, false}, {"-1", 0.01, false}};
    for (const auto& c : seconds) {
        EXPECT_EQ(isValidDisplaySeconds(c.text, c.lowest), c.valid) << c.text << " " << c.lowest;
    }
}

TEST(SettingsRulesTest, ForeignTextsAreRefusedEverywhere) {
    // Forty copies of one multibyte character.
    std::string forty;
    for (int i = 0; i < 40; ++i) {
        forty += "数";
    }
    EXPECT_FALSE(isValidDigitCount(forty));
    EXPECT_FALSE(isValidDisplaySeconds(forty, 0.001));
    EngineRig rig;
    // Each call has only one bad field, and each field is refused with its own message.
    EXPECT_EQ(applySettingsDialog(rig.state, {forty, "2", false, ""}).message,
              texts::training::kDialogDigitCountRefused);
    EXPECT_EQ(applySettingsDialog(rig.state, {"5", forty, false, ""}).message,
              texts::training::kDialogDisplaySecondsRefused);
    EXPECT_EQ(applySettingsDialog(rig.state, {"5", "2", true, forty}).message,
              texts::training::kDialogSeriesRangeRefused);
    setDigitCountText(rig.state, forty);
    // Start with the refused count shows the digit-count refusal in the status line.
    rig.start();
    EXPECT_EQ(rig.state.statusText, texts::training::kDigitCountRefused);
}

TEST(ClearTest, ClearingWhileTheStringIsShownLeavesNoProblemRunning) {
    EngineRig rig;
    rig.start();
    // Clearing 1000 ms into the 2 s display sets both the display-cancel and answer-closed flags.
    rig.advance(1000);
    clearpro(rig.state);
    const TrainingState& s = rig.state;
    EXPECT_TRUE(s.displayCancelFlag);
    EXPECT_TRUE(s.answerClosedFlag);
    // the pending end-of-display tick, delivered anyway, does nothing
    (void)tick(rig.state, rig.env, TimerId::EndOfDisplay);
    // Even 200 s later nothing restarts: the phase stays Idle and the start prompt stays shown.
    rig.advance(200'000);
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_FALSE(s.controls.checkVisible);
    EXPECT_FALSE(s.controls.answerBoxVisible);
    EXPECT_TRUE(s.displayVisible);
    EXPECT_EQ(s.displayText, texts::training::kStartPrompt);
    EXPECT_EQ(s.answeredCount, 0);
    EXPECT_EQ(s.verdict, Verdict::None);
}

TEST(ClearTest, ClearingResetsResultsAndSettings) {
    EngineRig rig;
    // Every setting is moved off its default, so the clear has something to reset.
    setDigitCountText(rig.state, "8");
    setDisplaySecondsText(rig.state, "1");
    ASSERT_TRUE(clickCharModeLabel(rig.state));
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    setShowRemainingTime(rig.state, false);
    rig.start();
    rig.advance(1000);
    // With the 1 s display the answer phase begins at 1000 ms, and the check comes 700 ms into it.
    rig.advance(700);
    rig.check();
    rig.start();
    // 1500 ms covers the 1 s display plus half a second of answering.
    rig.advance(1500);  // answering the second problem
    clearpro(rig.state);
    const TrainingState& s = rig.state;
    EXPECT_EQ(s.settings.digitCount, "5");
    EXPECT_EQ(s.settings.displaySeconds, "2");
    EXPECT_EQ(s.settings.charMode, CharMode::Digits);
    EXPECT_FALSE(s.settings.reverseMode);
    EXPECT_TRUE(s.settings.showRemainingDigits);
    EXPECT_TRUE(s.settings.showRemainingTime);
    EXPECT_EQ(s.correctCount + s.wrongCount + s.answeredCount + s.score, 0);
    EXPECT_EQ(s.lengthMismatchCount + s.lettersProblemCount, 0);
    // The time history goes back to "!!?" and the accuracy bar width goes back to 15.
    EXPECT_EQ(s.timeHistory, "!!?");
    EXPECT_EQ(s.accuracyText, "");
    EXPECT_EQ(s.accuracyBarWidth, 15);
    EXPECT_EQ(s.elapsedTenths, 0);
    EXPECT_FALSE(s.answerKey.empty());  // kept, with its reversed key
    EXPECT_EQ(s.reversedKey, std::string(s.answerKey.rbegin(), s.answerKey.rend()));
    EXPECT_FALSE(s.correctMarkVisible || s.wrongMarkVisible);
    EXPECT_EQ(s.remainingDisplayWhole, "");
    EXPECT_EQ(s.remainingDisplayTime, 0);
    for (TimerId id : {TimerId::EndOfDisplay, TimerId::RemainingDigits, TimerId::AnswerClock,
                       TimerId::RemainingTime}) {
        EXPECT_FALSE(s.timer(id).running()) << static_cast<int>(id);
    }
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
}

TEST(DefaultsTest, RestoresTheSettingsOnly) {
    EngineRig rig;
    rig.start();
    rig.answerCorrectly();
    setDigitCountText(rig.state, "9");
    setDisplaySecondsText(rig.state, "4");
    ASSERT_TRUE(clickCharModeLabel(rig.state));
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    setShowRemainingDigits(rig.state, false);
    ASSERT_TRUE(applySettingsDialog(rig.state, {"9", "4", true, "10"}).close);
    ASSERT_EQ(rig.state.settings.seriesLength, "10");
    const std::string history = rig.state.timeHistory;
    const std::string reversedKey = rig.state.reversedKey;

    // One correct answer has scored 100, and the series has been armed with length "10".
    defaultpro(rig.state);
    const TrainingState& s = rig.state;
    EXPECT_EQ(s.settings.digitCount, "5");
    EXPECT_EQ(s.settings.displaySeconds, "2");
    EXPECT_EQ(s.settings.charMode, CharMode::Digits);
    EXPECT_FALSE(s.settings.reverseMode);
    EXPECT_TRUE(s.settings.showRemainingDigits);
    EXPECT_TRUE(s.settings.showRemainingTime);
    EXPECT_EQ(s.settings.seriesLength, "1");
    EXPECT_EQ(s.settings.seriesMode, SeriesMode::Manual);
    EXPECT_FALSE(s.series.remainingVisible);
    EXPECT_EQ(s.series.armed, "0");
    EXPECT_EQ(s.reversedKey, reversedKey);
    EXPECT_EQ(s.correctCount, 1);
    EXPECT_EQ(s.answeredCount, 1);
    EXPECT_EQ(s.score, 100);
    EXPECT_EQ(s.timeHistory, history);
    EXPECT_EQ(s.verdict, Verdict::Correct);
    rig.start();
    // The series length is back at "1", so Start gives a single problem.
    EXPECT_FALSE(s.series.running);
}

TEST(DefaultsTest, KeepsTheReversedKeyOfTheProblemInPlay) {
    // A later problem of a series keeps the options menu: the user restores the defaults and
    // turns reverse mode on again while the answer is awaited. The reversed answer is right.
    EngineRig rig;
    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "2"}).close);
    rig.start();
    rig.answerCorrectly();
    rig.advance(1000);
    ASSERT_EQ(rig.phase(), TrainingPhase::Presenting);
    // Waiting the display time puts the second problem into its answer phase.
    rig.advance(rig.displayMs());
    defaultpro(rig.state);
    EXPECT_TRUE(invariantViolations(rig.state).empty());
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    // With reverse mode on, typing the key reversed is the right answer.
    rig.type(std::string(rig.state.answerKey.rbegin(), rig.state.answerKey.rend()));
    rig.check();
    EXPECT_EQ(rig.state.verdict, Verdict::Correct);
    EXPECT_EQ(rig.state.correctCount, 2);
}

TEST(ClearTest, KeepsTheKeysAPairWhileAProblemIsShown) {
    EngineRig rig;
    rig.start();
    clearpro(rig.state);
    // Clearing right after Start, while the string is shown, must keep the key and reversed key
    // consistent.
    EXPECT_TRUE(invariantViolations(rig.state).empty());
}

TEST(ModeLabelTest, ClicksCycleWhileIdleAndAreRefusedDuringASingleProblem) {
    EngineRig rig;
    // Clicks cycle the mode from Digits to Letters, Mixed and back to Digits, with red, green and
    // blue backgrounds in that order.
    const CharMode cycle[] = {CharMode::Letters, CharMode::Mixed, CharMode::Digits};
    const texts::training::Rgb colours[] = {{255, 0, 0}, {0, 128, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(clickCharModeLabel(rig.state));
        EXPECT_EQ(rig.state.settings.charMode, cycle[i]);
        EXPECT_EQ(texts::training::charModeColours(rig.state.settings.charMode).background,
                  colours[i]);
    }
    EXPECT_EQ(texts::training::charModeCaption(rig.state.settings.charMode), "MODE : 数字入力");
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    EXPECT_EQ(texts::training::reverseModeCaption(rig.state.settings.reverseMode),
              "Reverse MODE : ON");
    EXPECT_EQ(texts::training::reverseModeColours(true),
              (texts::training::LabelColours{{255, 0, 0}, {255, 255, 255}}));
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    EXPECT_EQ(texts::training::reverseModeColours(rig.state.settings.reverseMode),
              (texts::training::LabelColours{{255, 255, 255}, {0, 0, 0}}));

    // During a single problem both clicks return false and leave the modes unchanged.
    rig.start();
    EXPECT_FALSE(clickCharModeLabel(rig.state));
    EXPECT_FALSE(clickReverseModeLabel(rig.state));
    EXPECT_EQ(rig.state.settings.charMode, CharMode::Digits);
    EXPECT_FALSE(rig.state.settings.reverseMode);
}

TEST(ModeLabelTest, SecondProblemOfASeriesAcceptsModeClicks) {
    EngineRig rig;
    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "2"}).close);
    rig.start();
    // The first problem of the series refuses the click, and the second accepts it.
    EXPECT_FALSE(clickCharModeLabel(rig.state));
    rig.answerCorrectly();
    rig.advance(1000);
    ASSERT_EQ(rig.phase(), TrainingPhase::Presenting);
    EXPECT_TRUE(clickCharModeLabel(rig.state));
    EXPECT_EQ(rig.state.settings.charMode, CharMode::Letters);
}

TEST(SettingsDialogOkTest, ValidatesAndApplies) {
    // Each row runs on a fresh rig. The dialog beeps exactly when it stays open, and arms() tells
    // whether the mode must end up Automatic.
    for (const SettingsDialogOkCase& c : kSettingsDialogOkCases) {
        SCOPED_TRACE(c.name);
        EngineRig rig;
        const SettingsDialogResult r =
            applySettingsDialog(rig.state, {c.digits, c.seconds, c.series, c.length});
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.close, c.closes);
        EXPECT_EQ(r.beep, !c.closes);
        EXPECT_EQ(rig.state.settings.digitCount, c.digitCountAfter);
        EXPECT_EQ(rig.state.settings.displaySeconds, c.secondsAfter);
        EXPECT_EQ(rig.state.settings.seriesLength, c.seriesLengthAfter);
        EXPECT_EQ(rig.state.settings.seriesMode == SeriesMode::Automatic, c.arms());
    }
}

TEST(SettingsDialogOkTest, ArmingShowsTheCountAsTypedUntilTheSeriesStarts) {
    EngineRig rig;
    // The length "010" is armed as "10". The typed text "010" is shown as remaining until Start
    // replaces it with "10".
    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "010"}).close);
    const TrainingState& s = rig.state;
    EXPECT_EQ(s.series.armed, "10");
    EXPECT_EQ(s.series.remainingText, "010");
    EXPECT_TRUE(s.series.remainingVisible);
    EXPECT_EQ(s.settings.seriesMode, SeriesMode::Automatic);
    EXPECT_EQ(texts::training::seriesModeColours(s.settings.seriesMode).background,
              (texts::training::Rgb{255, 0, 0}));
    rig.start();
    EXPECT_EQ(s.series.remaining, 10);
    EXPECT_EQ(s.series.remainingText, "10");

    // Turning the series off sets the mode to Manual, resets the length to "1" and hides the
    // count.
    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", false, "010"}).close);
    EXPECT_EQ(s.settings.seriesMode, SeriesMode::Manual);
    EXPECT_EQ(s.settings.seriesLength, "1");
    EXPECT_FALSE(s.series.remainingVisible);
}

}  // namespace
}  // namespace rp::test
