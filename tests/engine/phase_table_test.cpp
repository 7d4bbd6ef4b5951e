// The state of every phase-dependent main-window control, phase by phase.

#include <string>

#include <gtest/gtest.h>

#include "engine/texts.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

struct Row {
    const char* name;
    TrainingPhase phase;
    bool startVisible;
    bool checkVisible;
    DefaultButton defaultButton;
    bool displayVisible;
    bool answerBoxVisible;
    bool answerBoxLocked;
    bool settingsEnabled;  // Combo1/Text2 and Check1/Check2
    bool defaultsVisible;  // Command5
    bool menusVisible;     // optionsm, design
    bool verdictShown;     // Label6 and a mark
    bool pauseNotice;
    // timers: Timer1, Timer2 (indicator), Timer4, Timer5, Timer6
    bool t1, t2, t4, t5, t6;
};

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
    EXPECT_EQ(s.timer(TimerId::EndOfDisplay).running(), r.t1);
    EXPECT_EQ(s.timer(TimerId::RemainingDigits).running(), r.t2);
    EXPECT_EQ(s.timer(TimerId::AnswerClock).running(), r.t4);
    EXPECT_EQ(s.timer(TimerId::RemainingTime).running(), r.t5);
    EXPECT_EQ(s.timer(TimerId::SeriesPause).running(), r.t6);
}

using DB = DefaultButton;
using TP = TrainingPhase;

TEST(PhaseTableTest, ControlsFollowThePhase) {
    EngineRig rig;
    EXPECT_EQ(rig.state.displayText, texts::training::kStartPrompt);
    expectRow(rig, {"fresh window", TP::Idle, true, false, DB::Start, true, false, false, true,
                    true, true, false, false, false, false, false, false, false});

    ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "2"}).close);
    rig.start();
    expectRow(rig, {"first problem shown", TP::Presenting, false, false, DB::Inert, true, true,
                    true, false, false, false, false, false, true, true, false, true, false});
    rig.advance(2000);
    // Timer5 stops itself on its twentieth tick, at the end of the display
    expectRow(rig, {"first problem answered", TP::Answering, false, true, DB::Check, false, true,
                    false, false, false, false, false, false, false, true, true, false, false});
    rig.type(rig.state.answerKey);
    rig.check();
    expectRow(rig, {"series pause", TP::SeriesPause, false, false, DB::Start, true, true, false,
                    true, true, true, true, true, false, false, false, false, true});
    rig.advance(1000);
    expectRow(rig, {"second problem shown", TP::Presenting, false, false, DB::Inert, true, true,
                    true, false, false, true, false, false, true, true, false, true, false});
    rig.advance(2000);
    expectRow(rig, {"second problem answered", TP::Answering, false, true, DB::Check, false, true,
                    false, false, false, true, false, false, false, true, true, false, false});
    rig.check();
    expectRow(rig, {"after the last check", TP::Idle, true, false, DB::Start, true, true, false,
                    true, true, true, true, false, false, false, false, false, true});
    rig.advance(1000);
    expectRow(rig, {"series ended", TP::Idle, true, false, DB::Start, true, true, false, true, true,
                    true, true, false, false, false, false, false, false});
    rig.start();
    expectRow(rig, {"single problem shown", TP::Presenting, false, false, DB::Inert, true, true,
                    true, false, false, false, false, false, true, true, false, true, false});
    clearpro(rig.state);
    expectRow(rig, {"cleared", TP::Idle, true, false, DB::Start, true, false, true, true, true,
                    true, false, false, false, false, false, false, false});
}

TEST(PhaseTableTest, TimerFiveCanRunIntoTheAnswerPhase) {
    EngineRig rig;
    setDisplaySecondsText(rig.state, "0.25");
    rig.start();
    rig.advance(250);
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
    EXPECT_TRUE(rig.state.timer(TimerId::RemainingTime).running());
    rig.advance(50);
    EXPECT_FALSE(rig.state.timer(TimerId::RemainingTime).running());
    EXPECT_EQ(rig.state.remainingDisplayWhole, "0");
}

}  // namespace
}  // namespace rp::test
