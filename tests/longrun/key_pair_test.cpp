// Faults the long run found, kept as plain cases: the problem's two keys must stay a pair, or an
// answer in reverse is judged against nothing.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/operations.h"
#include "tests/doubles/invariants.h"
#include "tests/engine/engine_rig.h"

namespace rp::test {
namespace {

// The second problem of a series: the options menu (with its defaults entry) is shown.
void presentSecondSeriesProblem(EngineRig& rig) {
    ASSERT_TRUE(applySettingsDialog(rig.state, {"6", "0.5", true, "500"}).close);
    rig.start();
    rig.answerCorrectly();
    rig.advance(1000);
    ASSERT_EQ(rig.phase(), TrainingPhase::Presenting);
    ASSERT_TRUE(rig.state.controls.optionMenusVisible);
}

TEST(KeyPairTest, DefaultsDuringASeriesProblemKeepItAnswerableInReverse) {
    EngineRig rig;
    presentSecondSeriesProblem(rig);
    const std::string shown = rig.state.displayText;

    defaultpro(rig.state);  // menu "初期値"
    EXPECT_TRUE(invariantViolations(rig.state).empty());
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    rig.advance(rig.displayMs());
    ASSERT_EQ(rig.phase(), TrainingPhase::Answering);
    rig.type(std::string(shown.rbegin(), shown.rend()));
    rig.check();

    EXPECT_EQ(rig.state.verdict, Verdict::Correct);
    EXPECT_EQ(rig.state.correctCount, 2);
    EXPECT_TRUE(invariantViolations(rig.state).empty());
}

TEST(KeyPairTest, AnEmptyReverseAnswerAfterTheDefaultsIsWrong) {
    EngineRig rig;
    presentSecondSeriesProblem(rig);
    defaultpro(rig.state);
    ASSERT_TRUE(clickReverseModeLabel(rig.state));
    rig.advance(rig.displayMs());
    rig.check();  // nothing typed
    EXPECT_EQ(rig.state.verdict, Verdict::Wrong);
}

TEST(KeyPairTest, ClearingLeavesNoHalfProblem) {
    for (TrainingPhase phase : {TrainingPhase::Presenting, TrainingPhase::Answering,
                                TrainingPhase::SeriesPause, TrainingPhase::Idle}) {
        SCOPED_TRACE(static_cast<int>(phase));
        EngineRig rig;
        ASSERT_TRUE(applySettingsDialog(rig.state, {"5", "2", true, "3"}).close);
        rig.start();
        if (phase != TrainingPhase::Presenting) {
            rig.advance(rig.displayMs());
        }
        if (phase == TrainingPhase::SeriesPause) {
            rig.check();
        }
        if (phase == TrainingPhase::Idle) {
            rig.advance(100'000);  // timed out
        }
        ASSERT_EQ(rig.phase(), phase);

        clearpro(rig.state);
        EXPECT_EQ(invariantViolations(rig.state), std::vector<std::string>{});
        rig.advance(2000);  // any pending tick
        EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
        EXPECT_TRUE(invariantViolations(rig.state).empty());
        rig.start();
        EXPECT_TRUE(invariantViolations(rig.state).empty());
        rig.answerCorrectly();
        EXPECT_EQ(rig.state.correctCount, 1);
    }
}

}  // namespace
}  // namespace rp::test
