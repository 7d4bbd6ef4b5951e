#include <string>

#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/operations.h"
#include "engine/training_state.h"

namespace rp {
namespace {

TEST(InvariantsTest, AFreshRecordIsSound) {
    EXPECT_TRUE(invariantViolations(makeTrainingState()).empty());
}

TEST(InvariantsTest, EachBrokenRuleIsReported) {
    const struct {
        const char* what;
        void (*breakIt)(TrainingState&);
    } cases[] = {
        {"keys of unequal length",
         [](TrainingState& s) {
             s.answerKey = "123";
             s.reversedKey = "32";
         }},
        {"reversed key not reversed",
         [](TrainingState& s) {
             s.answerKey = "123";
             s.reversedKey = "123";
         }},
        {"answered count off", [](TrainingState& s) { s.correctCount = 1; }},
        {"negative counter", [](TrainingState& s) { s.mixedProblemCount = -1; }},
        {"history without end", [](TrainingState& s) { s.timeHistory = "!!1.2#"; }},
        {"history without start", [](TrainingState& s) { s.timeHistory = "!1.2#?"; }},
        {"history entry without #", [](TrainingState& s) { s.timeHistory = "!!1.2?"; }},
        {"history entry not a time", [](TrainingState& s) { s.timeHistory = "!!1.23#?"; }},
        {"both marks",
         [](TrainingState& s) {
             s.correctMarkVisible = true;
             s.wrongMarkVisible = true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingState state = makeTrainingState();
        c.breakIt(state);
        EXPECT_EQ(invariantViolations(state).size(), 1U);
    }
}

TEST(InvariantsTest, AcceptsEveryAnswerTimeTheHistoryHolds) {
    TrainingState state = makeTrainingState();
    state.timeHistory = "!!0#0.1# 1.0#12.3# 100.0#?";
    state.answerKey = "a1B";
    state.reversedKey = "B1a";
    EXPECT_TRUE(invariantViolations(state).empty());
}

TEST(InvariantsTest, AKeyLeftByClearproOrDefaultproIsSound) {
    // Both empty the reversed key and keep the key until the next problem (found by fuzzing).
    for (void (*reset)(TrainingState&) : {&clearpro, &defaultpro}) {
        TrainingState state = makeTrainingState();
        state.answerKey = "33466";
        state.reversedKey = "66433";
        reset(state);
        EXPECT_TRUE(state.reversedKey.empty());
        EXPECT_TRUE(invariantViolations(state).empty());
    }
}

}  // namespace
}  // namespace rp
