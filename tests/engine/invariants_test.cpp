/*
 * Tests of invariantViolations, which lists the consistency rules a TrainingState breaks. One test
 * reaches each phase through user operations and expects no violation; another breaks one rule at
 * a time, starting from a sound state of a chosen phase, and expects exactly one violation. The
 * rest check a full time history and that clearpro and defaultpro keep the key pair sound.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/operations.h"
#include "engine/training_state.h"
#include "tests/doubles/invariants.h"
#include "tests/engine/engine_rig.h"

namespace rp::test {
namespace {

// Brings a rig into a phase by the operations a user would use.
void enter(EngineRig& rig, TrainingPhase phase) {
    // Each phase is reached only through public operations, so the state checked is one the engine
    // itself produces.
    switch (phase) {
        case TrainingPhase::Idle:
            return;
        case TrainingPhase::Presenting:
            rig.start();
            return;
        case TrainingPhase::Answering:
            rig.start();
            // Waiting exactly displayMs ends the display and opens the answer box.
            rig.advance(rig.displayMs());
            return;
        case TrainingPhase::SeriesPause:
            // A three-problem series of 5 digits shown for 2 s; the correct first answer leaves
            // the series paused before its next problem. ASSERT_TRUE returns from this function
            // early if the dialog is refused.
            ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "3"}).close);
            rig.start();
            // answerCorrectly waits out the display that start began, types the key and checks.
            rig.answerCorrectly();
            return;
    }
}

TEST(InvariantsTest, EveryPhaseReachedByTheOperationsIsSound) {
    // The fresh state is checked first, then one rig per phase; asserting the phase first ensures
    // that each case tests the phase it names.
    EXPECT_TRUE(invariantViolations(makeTrainingState()).empty());
    for (TrainingPhase phase : {TrainingPhase::Idle, TrainingPhase::Presenting,
                                TrainingPhase::Answering, TrainingPhase::SeriesPause}) {
        SCOPED_TRACE(static_cast<int>(phase));
        EngineRig rig;
        enter(rig, phase);
        ASSERT_EQ(rig.phase(), phase);
        // Comparing with an empty vector prints any violations that were found.
        EXPECT_EQ(invariantViolations(rig.state), std::vector<std::string>{});
    }
}

// The table also fixes limits: elapsedTenths above 1000 (100 s) and a series with more than 500
// remaining each count as exactly one violation.
TEST(InvariantsTest, EachBrokenRuleIsReported) {
    // Each case names one rule, the phase whose sound state it starts from, and a function that
    // breaks only that rule.
    const struct {
        const char* what;
        TrainingPhase phase;
        void (*breakIt)(TrainingState&);
    } cases[] = {
        {"keys of unequal length", TrainingPhase::Idle,
         [](TrainingState& s) {
             // "123" with "32" breaks only the length rule; the next case keeps equal lengths but
             // does not reverse the key.
             s.answerKey = "123";
             s.reversedKey = "32";
         }},
        {"reversed key not reversed", TrainingPhase::Idle,
         [](TrainingState& s) {
             s.answerKey = "123";
             s.reversedKey = "123";
         }},
        {"answered count off", TrainingPhase::Idle, [](TrainingState& s) { s.correctCount = 1; }},
        {"negative counter", TrainingPhase::Idle,
         [](TrainingState& s) { s.lengthMismatchCount = -1; }},
        {"history without end", TrainingPhase::Idle,
         [](TrainingState& s) { s.timeHistory = "!!1.2#"; }},
        {"history without start", TrainingPhase::Idle,
         [](TrainingState& s) { s.timeHistory = "!1.2#?"; }},
        {"history entry without #", TrainingPhase::Idle,
         [](TrainingState& s) { s.timeHistory = "!!1.2?"; }},
        {"history entry not a time", TrainingPhase::Idle,
         [](TrainingState& s) { s.timeHistory = "!!1.23#?"; }},
        {"both marks", TrainingPhase::Idle,
         [](TrainingState& s) {
             s.correctMarkVisible = true;
             s.wrongMarkVisible = true;
         }},
        {"history entry without a judgement", TrainingPhase::Idle,
         [](TrainingState& s) { s.timeHistory = "!!1.2#?"; }},
        {"judgement counted under no mode", TrainingPhase::Answering,
         [](TrainingState& s) { ++s.mixedProblemCount; }},
        {"more length mismatches than answers", TrainingPhase::Idle,
         [](TrainingState& s) { s.lengthMismatchCount = 1; }},
        {"answer time beyond the time-out", TrainingPhase::Answering,
         [](TrainingState& s) { s.elapsedTenths = 1001; }},
        {"Idle with the check button", TrainingPhase::Idle,
         [](TrainingState& s) { s.controls.checkVisible = true; }},
        {"Idle with the settings locked", TrainingPhase::Idle,
         [](TrainingState& s) { s.controls.settingBoxesEnabled = false; }},
        {"Presenting with the box open", TrainingPhase::Presenting,
         [](TrainingState& s) { s.controls.answerBoxLocked = false; }},
        {"Presenting with an old answer", TrainingPhase::Presenting,
         [](TrainingState& s) { s.answerText = "1"; }},
        {"Presenting another string", TrainingPhase::Presenting,
         [](TrainingState& s) { s.displayText = "x"; }},
        {"Presenting a cancelled display", TrainingPhase::Presenting,
         [](TrainingState& s) { s.displayCancelFlag = true; }},
        {"Answering with the string shown", TrainingPhase::Answering,
         [](TrainingState& s) { s.displayVisible = true; }},
        {"Answering with Enter on start", TrainingPhase::Answering,
         [](TrainingState& s) { s.controls.defaultButton = DefaultButton::Start; }},
        {"Answering a closed answer", TrainingPhase::Answering,
         [](TrainingState& s) { s.answerClosedFlag = true; }},
        {"Idle with the display hidden", TrainingPhase::Idle,
         [](TrainingState& s) { s.displayVisible = false; }},
        {"Presenting beside a verdict", TrainingPhase::Presenting,
         [](TrainingState& s) { s.verdict = Verdict::Wrong; }},
        {"Answering beside a mark", TrainingPhase::Answering,
         [](TrainingState& s) { s.correctMarkVisible = true; }},
        {"SeriesPause with the string hidden", TrainingPhase::SeriesPause,
         [](TrainingState& s) { s.displayVisible = false; }},
        {"SeriesPause without the notice", TrainingPhase::SeriesPause,
         [](TrainingState& s) { s.series.pauseNoticeVisible = false; }},
        {"SeriesPause with the start button", TrainingPhase::SeriesPause,
         [](TrainingState& s) { s.controls.startVisible = true; }},
        {"series longer than the longest", TrainingPhase::Idle,
         [](TrainingState& s) { s.series.remaining = 501; }},
        {"series running with nothing left", TrainingPhase::SeriesPause,
         [](TrainingState& s) { s.series.remaining = 0; }},
    };
    // Each rig is asserted sound before the break, so the single violation comes from the break
    // alone. The history cases show the format: "!!" opens it, "?" closes it, and each entry is a
    // time with one decimal ending in #.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineRig rig;
        enter(rig, c.phase);
        ASSERT_TRUE(invariantViolations(rig.state).empty());
        c.breakIt(rig.state);
        EXPECT_EQ(invariantViolations(rig.state).size(), 1U);
    }
}

TEST(InvariantsTest, AcceptsEveryAnswerTimeTheHistoryHolds) {
    TrainingState state = makeTrainingState();
    // Five entries, one per answered problem: the history accepts "0" without a decimal, entries
    // led by a space, and 100.0, the time-out limit.
    state.timeHistory = "!!0#0.1# 1.0#12.3# 100.0#?";
    state.correctCount = 2;
    state.wrongCount = 3;
    state.answeredCount = 5;
    // Correct and wrong add up to answered, and all five are counted under one mode, so the
    // per-mode counts also sum to answered.
    state.lettersProblemCount = 5;
    // The keys only need to be each other's reverse.
    state.answerKey = "a1B";
    state.reversedKey = "B1a";
    EXPECT_TRUE(invariantViolations(state).empty());
}

TEST(InvariantsTest, ClearproAndDefaultproLeaveTheKeysAPair) {
    // Both keep the problem's keys as a pair: the defaults leave a later series problem open, so a
    // reverse-mode answer to it is still judged against its reversed key.
    const struct {
        void (*reset)(TrainingState&);
        const char* key;
        const char* reversed;
    } cases[] = {{&clearpro, "33466", "66433"}, {&defaultpro, "33466", "66433"}};
    for (const auto& c : cases) {
        TrainingState state = makeTrainingState();
        state.answerKey = "33466";
        state.reversedKey = "66433";
        // Each reset is applied to a state holding a key pair and must leave the pair unchanged
        // and the state sound.
        c.reset(state);
        EXPECT_EQ(state.answerKey, c.key);
        EXPECT_EQ(state.reversedKey, c.reversed);
        EXPECT_TRUE(invariantViolations(state).empty());
    }
}

}  // namespace
}  // namespace rp::test
