/*
 * Drives series of problems through EngineRig. A series armed in the settings dialog presents its
 * problems with a one-second pause after each check. It ends one second after the last check, when
 * the series mode goes back to manual with length "1" and rig.seriesEnded goes from 0 to 1. The
 * tests cover a normal run, disarming before the start and a time-out mid-series. They also cover
 * Start pressed during the pause or before the pending end, invalid settings found when the pause
 * ends, and a clear during the pause.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/texts.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

// Arms a series of the given length with 5 digits and 2 seconds of display, and stops the test
// with the dialog's message if the dialog does not close.
void armSeries(EngineRig& rig, const char* length) {
    const SettingsDialogResult r = applySettingsDialog(rig.state, {"5", "2", true, length});
    ASSERT_TRUE(r.close) << r.message;
}

TEST(SeriesTest, ASeriesOfThreeRunsByItself) {
    EngineRig rig;
    armSeries(rig, "3");
    rig.start();
    SeriesState& series = rig.state.series;
    EXPECT_TRUE(series.running);
    // Starting takes the armed count: armed becomes "off" and remaining becomes 3.
    EXPECT_EQ(series.armed, "off");
    EXPECT_EQ(series.remaining, 3);
    EXPECT_EQ(series.remainingText, "3");
    // The first problem of a series hides the menus.
    EXPECT_FALSE(rig.state.controls.optionMenusVisible);

    rig.answerCorrectly();
    EXPECT_EQ(rig.phase(), TrainingPhase::SeriesPause);
    EXPECT_EQ(series.remaining, 2);
    EXPECT_TRUE(series.pauseNoticeVisible);
    EXPECT_FALSE(rig.state.controls.startVisible);
    const std::string firstKey = rig.state.answerKey;

    // The pause lasts exactly 1000 ms: after 999 ms it is still on, and one more millisecond
    // presents the next problem.
    rig.advance(999);
    EXPECT_EQ(rig.phase(), TrainingPhase::SeriesPause);
    rig.advance(1);
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    EXPECT_EQ(series.remainingText, "2");
    EXPECT_FALSE(series.pauseNoticeVisible);
    EXPECT_TRUE(rig.state.controls.optionMenusVisible);  // later problems keep the menus
    EXPECT_EQ(rig.state.verdict, Verdict::None);
    EXPECT_EQ(rig.state.answerText, "");
    EXPECT_EQ(rig.state.statusText, "桁数は残り  5 桁です。");

    rig.answerCorrectly();
    EXPECT_EQ(series.remaining, 1);
    rig.advance(1000);
    EXPECT_EQ(series.remainingText, "1");
    rig.answerCorrectly();
    // After the last check the series stops running at once, but the end itself comes one second
    // later.
    EXPECT_FALSE(series.running);
    EXPECT_FALSE(series.pauseNoticeVisible);
    EXPECT_FALSE(series.remainingVisible);
    EXPECT_EQ(series.armed, "0");
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_EQ(rig.state.correctCount, 3);
    EXPECT_EQ(rig.seriesEnded, 0);
    rig.advance(1000);
    EXPECT_EQ(rig.seriesEnded, 1);
    EXPECT_EQ(rig.state.settings.seriesMode, SeriesMode::Manual);
    EXPECT_EQ(rig.state.settings.seriesLength, "1");
}

TEST(SeriesTest, ASeriesOfTwoEndsOneSecondAfterTheLastCheck) {
    EngineRig rig;
    armSeries(rig, "2");
    EXPECT_EQ(rig.state.settings.seriesMode, SeriesMode::Automatic);
    rig.start();
    rig.answerCorrectly();
    rig.advance(1000);
    rig.answerCorrectly();
    EXPECT_FALSE(rig.state.series.pauseNoticeVisible);
    EXPECT_TRUE(rig.state.controls.startVisible);

    TrainingState& s = rig.state;
    // The end-of-display timer has stopped, so delivering its tick by hand returns None and
    // changes nothing.
    rig.time.advance(999);
    EXPECT_EQ(s.settings.seriesMode, SeriesMode::Automatic);
    EXPECT_EQ(tick(s, rig.env, TimerId::EndOfDisplay), TickOutcome::None);  // stopped: nothing
    rig.time.advance(1);
    EXPECT_EQ(rig.seriesEnded, 1);
    EXPECT_EQ(s.settings.seriesMode, SeriesMode::Manual);
    EXPECT_EQ(texts::training::seriesModeCaption(s.settings.seriesMode), "Sub MODE : 手動");
    EXPECT_EQ(s.settings.seriesLength, "1");
    EXPECT_EQ(s.series.remaining, 0);
    EXPECT_FALSE(s.timer(TimerId::SeriesPause).running());

    // Afterwards Start runs single problems.
    rig.start();
    EXPECT_FALSE(s.series.running);
    rig.answerCorrectly();
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    // A single problem is not followed by a series pause.
    EXPECT_FALSE(s.timer(TimerId::SeriesPause).running());
}

TEST(SeriesTest, DisarmingBeforeTheFirstStartGivesSingleProblems) {
    EngineRig rig;
    armSeries(rig, "4");
    (void)applySettingsDialog(rig.state, {"5", "2", false, ""});
    rig.start();
    EXPECT_FALSE(rig.state.series.running);
    EXPECT_EQ(rig.state.series.armed, "4");  // kept, but no longer equal to the length
}

TEST(SeriesTest, ATimeOutMidSeriesWaitsForStartAndKeepsTheCount) {
    EngineRig rig;
    armSeries(rig, "3");
    rig.start();
    rig.answerCorrectly();
    rig.advance(1000);
    ASSERT_EQ(rig.state.series.remaining, 2);
    // The pause, the 2 s display and 100 s without an answer end in a time-out. The series stays
    // running, but no pause follows.
    rig.advance(2000 + 100'000);
    EXPECT_EQ(rig.state.verdict, Verdict::TimedOut);
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_TRUE(rig.state.series.running);
    EXPECT_FALSE(rig.state.series.pauseNoticeVisible);
    rig.advance(5000);
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);  // no pause follows

    // Start resumes the series with its remaining count of 2 unchanged.
    rig.start();
    EXPECT_EQ(rig.state.series.remaining, 2);
    EXPECT_EQ(rig.state.series.remainingText, "2");
    rig.answerCorrectly();
    EXPECT_EQ(rig.phase(), TrainingPhase::SeriesPause);
    rig.advance(1000);
    rig.answerCorrectly();
    rig.advance(1000);
    EXPECT_EQ(rig.seriesEnded, 1);
    // Four answers were counted: the first, the timed-out one and the two after the restart.
    EXPECT_EQ(rig.state.answeredCount, 4);
}

TEST(SeriesTest, StartDuringThePauseReplacesThePendingTick) {
    EngineRig rig;
    armSeries(rig, "3");
    rig.start();
    rig.answerCorrectly();
    // Start is pressed 400 ms into the pause.
    rig.advance(400);
    rig.start();
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
    EXPECT_EQ(rig.state.series.remainingText, "2");
    EXPECT_FALSE(rig.state.series.pauseNoticeVisible);
    const std::string key = rig.state.answerKey;
    rig.advance(600);  // the cancelled pause tick must not present yet another problem
    EXPECT_EQ(rig.state.answerKey, key);
    EXPECT_EQ(rig.phase(), TrainingPhase::Presenting);
}

TEST(SeriesTest, StartBeforeThePendingEndOfSeriesEndsItAtOnce) {
    EngineRig rig;
    armSeries(rig, "2");
    rig.start();
    rig.answerCorrectly();
    rig.advance(1000);
    rig.answerCorrectly();
    // Start is pressed 300 ms after the last check. It ends the series at once, and the problem it
    // presents is a single one.
    rig.advance(300);
    EXPECT_EQ(rig.start(), TickOutcome::SeriesEnded);
    EXPECT_EQ(rig.state.settings.seriesMode, SeriesMode::Manual);
    EXPECT_EQ(rig.state.settings.seriesLength, "1");
    EXPECT_FALSE(rig.state.series.running);
    rig.answerCorrectly();
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);  // a single problem: no pause
}

TEST(SeriesTest, PauseRefusesInvalidSettingsLikeAStart) {
    EngineRig rig;
    armSeries(rig, "3");
    rig.start();
    rig.answerCorrectly();
    setDigitCountText(rig.state, "40");  // editable during the pause
    // When the pause ends, the 40-digit count is refused as a Start would refuse it: one beep and
    // the refusal text. The phase goes back to Idle while the series keeps running.
    rig.advance(1000);
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_EQ(rig.feedback.beeps(), 1);
    EXPECT_EQ(rig.state.statusText, texts::training::kDigitCountRefused);
    EXPECT_TRUE(rig.state.controls.startVisible);
    EXPECT_EQ(rig.state.controls.defaultButton, DefaultButton::Start);
    EXPECT_FALSE(rig.state.series.pauseNoticeVisible);
    EXPECT_TRUE(rig.state.series.running);

    // Once a valid count is set, Start resumes the series with a 6-digit problem, and the
    // remaining text is still "2".
    setDigitCountText(rig.state, "6");
    rig.start();
    EXPECT_EQ(rig.state.answerKey.size(), 6U);
    EXPECT_EQ(rig.state.series.remainingText, "2");
}

TEST(SeriesTest, ClearingDuringThePauseEndsTheSeries) {
    EngineRig rig;
    armSeries(rig, "3");
    rig.start();
    rig.answerCorrectly();
    rig.advance(500);
    // Clearing 500 ms into the pause stops the series. The pending tick 500 ms later still reports
    // the end, but presents no problem.
    clearpro(rig.state);
    EXPECT_FALSE(rig.state.series.running);
    EXPECT_FALSE(rig.state.series.pauseNoticeVisible);
    rig.advance(500);
    EXPECT_EQ(rig.seriesEnded, 1);
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_EQ(rig.state.displayText, texts::training::kStartPrompt);  // no further problem
    EXPECT_EQ(rig.state.settings.seriesMode, SeriesMode::Manual);
    // The end is reported only once.
    rig.advance(5000);
    EXPECT_EQ(rig.seriesEnded, 1);
}

}  // namespace
}  // namespace rp::test
