// The state of every phase-dependent main-window control, phase by phase.

#include <string>

#include <gtest/gtest.h>

#include "engine/texts.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

// One phase: which controls show, which are enabled, which timers run. A flag a row does not
// name is off.
struct Row {
    // The label SCOPED_TRACE prints, so a failure names the step it came from.
    const char* name;
    TrainingPhase phase;
    bool startVisible = false;
    bool checkVisible = false;
    // This field has no default value, so every row has to name the default button.
    DefaultButton defaultButton;
    bool displayVisible = false;
    bool answerBoxVisible = false;
    bool answerBoxLocked = false;
    bool settingsEnabled = false;  // the digit count and display time boxes, the typing aids
    bool defaultsVisible = false;  // the defaults button
    bool menusVisible = false;     // the options and design menus
    bool verdictShown = false;     // the verdict text and a mark
    bool pauseNotice = false;
    bool endOfDisplayTimer = false;
    bool remainingDigitsTimer = false;  // the remaining-digits indicator
    bool answerClockTimer = false;
    bool remainingTimeTimer = false;
    bool seriesPauseTimer = false;
};

// Checks every control flag of one row against the state. settingsEnabled covers both the setting
// boxes and the check boxes. verdictShown must match both the verdict and a visible mark.
// menusVisible must also match modeChangeAllowed, so the menus and mode changes always go
// together.
void expectRow(const EngineRig& rig, const Row& r) {
    SCOPED_TRACE(r.name);
    const TrainingState& s = rig.state;
    const ControlStates& c = s.controls;
    EXPECT_EQ(phaseOf(s), r.phase);
    EXPECT_EQ(c.startVisible, r.startVisible);
    EXPECT_EQ(c.checkVisible, r.checkVisible);
    EXPECT_EQ(c.defaultButton, r.defaultButton);
    EXPECT_EQ(s.displayVisible, r.displayVisible);
    EXPECT_EQ(c.answerBoxVisible, r.answerBoxVisible);
    EXPECT_EQ(c.answerBoxLocked, r.answerBoxLocked);
    EXPECT_EQ(c.settingBoxesEnabled, r.settingsEnabled);
    EXPECT_EQ(c.checkBoxesEnabled, r.settingsEnabled);
    EXPECT_EQ(c.defaultsButtonVisible, r.defaultsVisible);
    EXPECT_EQ(c.optionMenusVisible, r.menusVisible);
    EXPECT_EQ(s.verdict != Verdict::None, r.verdictShown);
    EXPECT_EQ(s.correctMarkVisible || s.wrongMarkVisible, r.verdictShown);
    EXPECT_EQ(s.series.pauseNoticeVisible, r.pauseNotice);
    EXPECT_EQ(modeChangeAllowed(s), r.menusVisible);
    // Each timer is checked only for whether it is running.
    EXPECT_EQ(s.timer(TimerId::EndOfDisplay).running(), r.endOfDisplayTimer);
    EXPECT_EQ(s.timer(TimerId::RemainingDigits).running(), r.remainingDigitsTimer);
    EXPECT_EQ(s.timer(TimerId::AnswerClock).running(), r.answerClockTimer);
    EXPECT_EQ(s.timer(TimerId::RemainingTime).running(), r.remainingTimeTimer);
    EXPECT_EQ(s.timer(TimerId::SeriesPause).running(), r.seriesPauseTimer);
}

using DB = DefaultButton;
using TP = TrainingPhase;

// Walks a two-problem series to its end, then a single problem, then a clear, checking the full
// row at each step.
TEST(PhaseTableTest, ControlsFollowThePhase) {
    EngineRig rig;
    EXPECT_EQ(rig.state.displayText, texts::training::kStartPrompt);
    expectRow(rig, {.name = "fresh window",
                    .phase = TP::Idle,
                    .startVisible = true,
                    .defaultButton = DB::Start,
                    .displayVisible = true,
                    .settingsEnabled = true,
                    .defaultsVisible = true,
                    .menusVisible = true});

    // The dialog fields are digit count "5", display seconds "2", series on and series length "2".
    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "2"}).close);
    rig.start();
    expectRow(rig, {.name = "first problem shown",
                    .phase = TP::Presenting,
                    .defaultButton = DB::Inert,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .answerBoxLocked = true,
                    .endOfDisplayTimer = true,
                    .remainingDigitsTimer = true,
                    .remainingTimeTimer = true});
    // 2000 ms is the two-second display time, so the problem is hidden and the answer phase
    // begins.
    rig.advance(2000);
    // The remaining-time timer stops itself on its twentieth tick, at the end of the display
    expectRow(rig, {.name = "first problem answered",
                    .phase = TP::Answering,
                    .checkVisible = true,
                    .defaultButton = DB::Check,
                    .answerBoxVisible = true,
                    .remainingDigitsTimer = true,
                    .answerClockTimer = true});
    // Typing the answer key exactly makes the check correct.
    rig.type(rig.state.answerKey);
    rig.check();
    // During the pause the settings and menus come back and the default button is Start, while the
    // Start button itself stays hidden.
    expectRow(rig, {.name = "series pause",
                    .phase = TP::SeriesPause,
                    .defaultButton = DB::Start,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .settingsEnabled = true,
                    .defaultsVisible = true,
                    .menusVisible = true,
                    .verdictShown = true,
                    .pauseNotice = true,
                    .seriesPauseTimer = true});
    // After the 1000 ms pause the next problem appears. Unlike the first problem, it keeps the
    // menus visible.
    rig.advance(1000);
    expectRow(rig, {.name = "second problem shown",
                    .phase = TP::Presenting,
                    .defaultButton = DB::Inert,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .answerBoxLocked = true,
                    .menusVisible = true,
                    .endOfDisplayTimer = true,
                    .remainingDigitsTimer = true,
                    .remainingTimeTimer = true});
    rig.advance(2000);
    expectRow(rig, {.name = "second problem answered",
                    .phase = TP::Answering,
                    .checkVisible = true,
                    .defaultButton = DB::Check,
                    .answerBoxVisible = true,
                    .menusVisible = true,
                    .remainingDigitsTimer = true,
                    .answerClockTimer = true});
    // Nothing is typed, but the check still shows a verdict.
    rig.check();
    // The series-pause timer keeps running after the last check, because the series ends one
    // second later.
    expectRow(rig, {.name = "after the last check",
                    .phase = TP::Idle,
                    .startVisible = true,
                    .defaultButton = DB::Start,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .settingsEnabled = true,
                    .defaultsVisible = true,
                    .menusVisible = true,
                    .verdictShown = true,
                    .seriesPauseTimer = true});
    rig.advance(1000);
    // Once that second has passed the timer stops, while the verdict and its mark stay on screen.
    expectRow(rig, {.name = "series ended",
                    .phase = TP::Idle,
                    .startVisible = true,
                    .defaultButton = DB::Start,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .settingsEnabled = true,
                    .defaultsVisible = true,
                    .menusVisible = true,
                    .verdictShown = true});
    // With the series over, Start presents a single problem, and the menus are hidden again.
    rig.start();
    expectRow(rig, {.name = "single problem shown",
                    .phase = TP::Presenting,
                    .defaultButton = DB::Inert,
                    .displayVisible = true,
                    .answerBoxVisible = true,
                    .answerBoxLocked = true,
                    .endOfDisplayTimer = true,
                    .remainingDigitsTimer = true,
                    .remainingTimeTimer = true});
    // Clearing mid-display returns to Idle and removes the verdict; the answer box ends hidden and
    // locked.
    clearpro(rig.state);
    expectRow(rig, {.name = "cleared",
                    .phase = TP::Idle,
                    .startVisible = true,
                    .defaultButton = DB::Start,
                    .displayVisible = true,
                    .answerBoxLocked = true,
                    .settingsEnabled = true,
                    .defaultsVisible = true,
                    .menusVisible = true});
}

TEST(PhaseTableTest, RemainingTimeTimerCanRunIntoTheAnswerPhase) {
    EngineRig rig;
    // A display time of a quarter second.
    setDisplaySecondsText(rig.state, "0.25");
    rig.start();
    // At 250 ms the display is over and the answer phase has begun, yet the remaining-time timer
    // is still running.
    rig.advance(250);
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
    EXPECT_TRUE(rig.state.timer(TimerId::RemainingTime).running());
    // Another 50 ms stops that timer and leaves the whole-seconds text at "0".
    rig.advance(50);
    EXPECT_FALSE(rig.state.timer(TimerId::RemainingTime).running());
    EXPECT_EQ(rig.state.remainingDisplayWhole, "0");
}

}  // namespace
}  // namespace rp::test
