/*
 * Scenario tests of how a check or a time-out judges the answer: exact comparison with the forward
 * or reversed key, the length-mismatch count, score, counts per mode, accuracy text and bar, the
 * time history, and the controls after a verdict. presentKey replaces the random key with a known
 * one, so each expected verdict follows from the case table.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

// Starts a problem, replaces its key (the draw is random), opens the answer box.
void presentKey(EngineRig& rig, const std::string& key) {
    rig.start();
    // The key, its displayed text and its reverse are all replaced after start so that they stay
    // consistent; waiting out the display then opens the answer box.
    rig.state.answerKey = key;
    rig.state.displayText = key;
    rig.state.reversedKey.assign(key.rbegin(), key.rend());
    rig.advance(rig.displayMs());
}

TEST(JudgementTest, ComparesExactlyWithTheKeyOfTheDirection) {
    const struct {  // NOLINT(clang-analyzer-optin.performance.Padding): a readable table
        const char* key;
        bool reverse;
        const char* answer;
        bool correct;
        bool mismatch;
    } cases[] = {
        {"12345", false, "12345", true, false}, {"12345", false, "12345 ", false, true},
        {"12345", false, "1234", false, true},  {"12345", false, "12346", false, false},
        {"abc", false, "ABC", false, false},    {"abc", false, "abc", true, false},
        {"123", true, "321", true, false},      {"123", true, "123", false, false},
        {"12345", false, "", false, true},      {"a1b2", false, "ａ1b2", false, false},
    };
    // A length mismatch is counted whenever the answer's character count differs from the key's,
    // whatever the verdict: the trailing space and the empty answer are both wrong and mismatched,
    // while "12346", "ABC" and the full-width a are wrong at the right length.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.answer);
        EngineRig rig;
        rig.state.settings.reverseMode = c.reverse;
        presentKey(rig, c.key);
        rig.type(c.answer);
        rig.check();
        const TrainingState& s = rig.state;
        EXPECT_EQ(s.verdict, c.correct ? Verdict::Correct : Verdict::Wrong);
        EXPECT_EQ(s.correctMarkVisible, c.correct);
        EXPECT_EQ(s.wrongMarkVisible, !c.correct);
        // Each rig starts at a score of 0, so one answer gives +100 or -100.
        EXPECT_EQ(s.score, c.correct ? 100 : -100);
        EXPECT_EQ(s.lengthMismatchCount, c.mismatch ? 1 : 0);
    }
}

TEST(JudgementTest, CheckEndsTheProblemAndGivesTheSettingsBack) {
    EngineRig rig;
    presentKey(rig, "12345");
    // 3200 ms after the display ends, the answer clock shows 3.2 s, which becomes the single
    // history entry.
    rig.advance(3200);
    rig.type("12345");
    rig.check();
    const TrainingState& s = rig.state;
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_TRUE(s.answerClosedFlag);
    EXPECT_EQ(s.timer(TimerId::AnswerClock).intervalMs, 0);
    EXPECT_FALSE(s.timer(TimerId::AnswerClock).enabled);
    EXPECT_EQ(s.timer(TimerId::RemainingDigits).intervalMs, 0);
    EXPECT_TRUE(s.controls.settingBoxesEnabled);
    EXPECT_TRUE(s.controls.checkBoxesEnabled);
    EXPECT_TRUE(s.controls.defaultsButtonVisible);
    EXPECT_TRUE(s.controls.optionMenusVisible);
    EXPECT_EQ(s.remainingDisplayWhole, "");
    EXPECT_EQ(s.statusText, "");
    EXPECT_FALSE(s.controls.checkVisible);
    EXPECT_TRUE(s.controls.startVisible);
    EXPECT_EQ(s.controls.defaultButton, DefaultButton::Start);
    EXPECT_TRUE(s.displayVisible);
    EXPECT_EQ(s.displayText, "12345");
    EXPECT_EQ(s.timeHistory, "!!3.2#?");
    EXPECT_EQ(texts::training::verdictCaption(s.verdict), "正解!!");
    // A late answer-clock tick changes nothing.
    (void)tick(rig.state, rig.env, TimerId::AnswerClock);
    // Still 32 tenths: the stopped clock ignores the tick.
    EXPECT_EQ(s.elapsedTenths, 32);
}

TEST(JudgementTest, CountersScoreAccuracyAndHistoryAccumulate) {
    EngineRig rig;
    // Bar widths are the accuracy percentage times 8535 / 100, so 100% gives 8535 and 50% gives
    // 4267.5. Scores move +100 for right and -100 for wrong, and the 10 s entry is written with a
    // leading space.
    const struct {
        bool correct;
        int advanceMs;
        int correctCount, wrongCount, answered, score;
        const char* accuracy;
        double bar;
        const char* history;
    } steps[] = {
        {true, 3200, 1, 0, 1, 100, " 100%", 8535, "!!3.2#?"},
        {false, 10000, 1, 1, 2, 0, " 50%", 4267.5, "!!3.2# 10.0#?"},
        {false, 100, 1, 2, 3, -100, " 33.33%", 33.33 * 8535 / 100, "!!3.2# 10.0#0.1#?"},
    };
    // One rig runs all three steps, so counters, score and history carry over.
    for (const auto& st : steps) {
        presentKey(rig, "777");
        rig.advance(st.advanceMs);
        rig.type(st.correct ? "777" : "778");
        rig.check();
        const TrainingState& s = rig.state;
        EXPECT_EQ(s.correctCount, st.correctCount);
        EXPECT_EQ(s.wrongCount, st.wrongCount);
        EXPECT_EQ(s.answeredCount, st.answered);
        EXPECT_EQ(s.score, st.score);
        EXPECT_EQ(s.accuracyText, st.accuracy);
        EXPECT_DOUBLE_EQ(s.accuracyBarWidth, st.bar);
        EXPECT_EQ(s.timeHistory, st.history);
    }
    // All three are counted under Digits, the rig's mode throughout.
    EXPECT_EQ(rig.state.digitsProblemCount, 3);
}

TEST(JudgementTest, FirstWrongAnswerGivesZeroAccuracy) {
    EngineRig rig;
    presentKey(rig, "1");
    rig.type("2");
    rig.check();
    EXPECT_EQ(rig.state.score, -100);
    // With no right answer yet, the accuracy reads " 0%" and the bar has no width.
    EXPECT_EQ(rig.state.accuracyText, " 0%");
    EXPECT_EQ(rig.state.accuracyBarWidth, 0);
}

TEST(JudgementTest, AccuracyAfterManyAnswers) {
    const struct {
        int correct;
        int total;
        const char* text;
    } cases[] = {{29, 100, " 28.99%"}, {1, 200, " .5%"}};
    for (const auto& c : cases) {
        EngineRig rig;
        // A 10 ms display keeps each of up to 200 problems short.
        setDisplaySecondsText(rig.state, "0.01");
        for (int i = 0; i < c.total; ++i) {
            // The first `correct` problems get the right answer and the rest a wrong one.
            presentKey(rig, "5");
            rig.type(i < c.correct ? "5" : "6");
            rig.check();
        }
        EXPECT_EQ(rig.state.answeredCount, c.total);
        EXPECT_EQ(rig.state.accuracyText, c.text);
    }
}

TEST(JudgementTest, CountsByTheModeInForceAtTheCheck) {
    EngineRig rig;
    for (CharMode mode : {CharMode::Letters, CharMode::Mixed, CharMode::Mixed}) {
        setCharMode(rig.state, mode);
        presentKey(rig, "a");
        // A check with nothing typed still counts the problem under the mode set before it.
        rig.check();
    }
    EXPECT_EQ(rig.state.digitsProblemCount, 0);
    EXPECT_EQ(rig.state.lettersProblemCount, 1);
    EXPECT_EQ(rig.state.mixedProblemCount, 2);
}

TEST(TimeOutTest, TheThousandthTickTimesOut) {
    EngineRig rig;
    presentKey(rig, "12345");
    rig.type("123");
    // 99,900 ms is 999 answer-clock ticks: 99.9 s is shown and the problem is still being
    // answered.
    rig.advance(99'900);
    EXPECT_EQ(elapsedText(rig.state.elapsedTenths), "99.9");
    EXPECT_EQ(rig.phase(), TrainingPhase::Answering);
    // The 1000th tick times the answer out.
    rig.advance(100);
    const TrainingState& s = rig.state;
    EXPECT_EQ(rig.phase(), TrainingPhase::Idle);
    EXPECT_EQ(s.verdict, Verdict::TimedOut);
    EXPECT_EQ(texts::training::verdictCaption(s.verdict),
              "タイムアウト。100秒以内に解答してください。");
    EXPECT_EQ(elapsedText(s.elapsedTenths), " 100.0");
    // The clock shows " 100.0", but the history keeps 99.9; three typed characters against five
    // count as a length mismatch.
    EXPECT_EQ(s.timeHistory, "!!99.9#?");
    EXPECT_TRUE(s.wrongMarkVisible);
    EXPECT_EQ(s.score, -100);
    EXPECT_EQ(s.lengthMismatchCount, 1);
    EXPECT_EQ(s.accuracyText, " 0%");
    EXPECT_FALSE(s.controls.checkVisible);
    EXPECT_TRUE(s.controls.startVisible);
    EXPECT_EQ(s.controls.defaultButton, DefaultButton::Start);
    EXPECT_TRUE(s.displayVisible);
    EXPECT_TRUE(s.controls.settingBoxesEnabled);
    EXPECT_EQ(s.statusText, "");
    EXPECT_EQ(s.timer(TimerId::RemainingDigits).intervalMs, 0);
    rig.advance(10'000);  // nothing runs any more
    // Elapsed time stays at 1000 tenths.
    EXPECT_EQ(s.elapsedTenths, 1000);
    EXPECT_EQ(s.answeredCount, 1);
}

TEST(TimeOutTest, ACompleteAnswerLeftUncheckedCountsAsCorrect) {
    EngineRig rig;
    rig.state.settings.reverseMode = true;
    presentKey(rig, "123");
    rig.type("321");
    // In reverse mode "321" is the whole reversed key; left unchecked until the time-out, it still
    // earns the correct mark, +100 and a correct count, although the verdict stays TimedOut.
    rig.advance(100'000);
    EXPECT_EQ(rig.state.verdict, Verdict::TimedOut);
    EXPECT_TRUE(rig.state.correctMarkVisible);
    EXPECT_EQ(rig.state.score, 100);
    EXPECT_EQ(rig.state.correctCount, 1);
}

}  // namespace
}  // namespace rp::test
