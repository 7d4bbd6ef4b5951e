// The report of every judged answer: what it says for a check, a wrong answer, a time-out,
// reverse mode and the problems of a series, and that nothing else is reported.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/answer_report.h"
#include "engine_rig.h"

namespace rp::test {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A report with its texts copied, as a listener keeps it.
struct Kept {
    CharMode charMode;
    bool reverseMode;
    int digitCount;
    microseconds requestedDisplay;
    std::optional<microseconds> measuredDisplay;
    // shown and typed are rebuilt as std::string from the report's fields, so what is kept stays
    // readable after answerJudged returns, whatever those fields refer to.
    std::string shown;
    std::string typed;
    Verdict verdict;
    milliseconds answerTime;
    std::optional<SeriesPosition> series;
};

// Appends one Kept per report in the order the engine sends them, so kept.size() counts the
// reported verdicts and the index gives their order.
class KeepingListener final : public AnswerListener {
  public:
    void answerJudged(const AnswerReport& r) override {
        kept.push_back(Kept{r.charMode, r.reverseMode, r.digitCount, r.requestedDisplay,
                            r.measuredDisplay, std::string(r.shown), std::string(r.typed),
                            r.verdict, r.answerTime, r.series});
    }
    std::vector<Kept> kept;
};

struct ReportRig : EngineRig {
    // Pointing env.answers at the listener routes every report from this rig's engine into
    // listener.kept.
    ReportRig() { env.answers = &listener; }
    // Starts a problem, waits out its display and `thinkMs` more, and types `answer`.
    void presentAndType(const std::string& answer, int thinkMs) {
        // With thinkMs 0 the answer is typed the moment the answer box opens; the series tests
        // type an empty answer this way, and its check counts as Wrong.
        start();
        advance(displayMs() + thinkMs);
        type(answer);
    }
    // The key the check compares against: the reversed key in reverse mode, the forward key
    // otherwise.
    [[nodiscard]] std::string key() const {
        return state.settings.reverseMode ? state.reversedKey : state.answerKey;
    }
    KeepingListener listener;
};

TEST(AnswerReportTest, ACheckReportsTheProblemTheAnswerAndItsVerdict) {
    // Each case gives mode, direction, digit count and display seconds as text; requested is the
    // display time those seconds must yield, e.g. "0.0125" s gives 12,500 µs and "1.25" s gives
    // 1,250,000 µs.
    const struct {
        const char* name;
        CharMode mode;
        bool reverse;
        const char* digits;
        const char* seconds;
        bool right;
        microseconds requested;
    } cases[] = {
        {"right digits", CharMode::Digits, false, "5", "2", true, microseconds(2'000'000)},
        {"wrong letters", CharMode::Letters, false, "12", "0.5", false, microseconds(500'000)},
        {"right reversed", CharMode::Mixed, true, "7", "0.0125", true, microseconds(12'500)},
        {"wrong reversed", CharMode::Digits, true, "30", "1.25", false, microseconds(1'250'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRig rig;
        rig.state.settings.charMode = c.mode;
        rig.state.settings.reverseMode = c.reverse;
        setDigitCountText(rig.state, c.digits);
        setDisplaySecondsText(rig.state, c.seconds);
        rig.start();
        // 3450 ms after the display ends, the answer clock, stepping every 100 ms, has counted 34
        // tenths, so the report gives 3400 ms, not 3450.
        rig.advance(rig.displayMs() + 3450);
        const std::string key = rig.key();
        // The wrong answer drops the key's first character and appends x, which keeps its length.
        const std::string answer = c.right ? key : key.substr(1) + "x";
        rig.type(answer);
        EXPECT_TRUE(rig.listener.kept.empty()) << "reported before the check";
        rig.check();

        // Exactly one report for the one checked problem.
        ASSERT_EQ(rig.listener.kept.size(), 1U);
        const Kept& r = rig.listener.kept[0];
        EXPECT_EQ(r.charMode, c.mode);
        EXPECT_EQ(r.reverseMode, c.reverse);
        EXPECT_EQ(r.digitCount, std::stoi(c.digits));
        EXPECT_EQ(r.requestedDisplay, c.requested);
        EXPECT_EQ(r.shown, rig.state.answerKey);  // forward, also in reverse mode
        EXPECT_EQ(r.typed, answer);
        EXPECT_EQ(r.verdict, c.right ? Verdict::Correct : Verdict::Wrong);
        EXPECT_EQ(r.answerTime, milliseconds(3400));  // the clock showed 3.4 s
        // No measured display time was set for this problem and no series runs, so both optionals
        // stay empty.
        EXPECT_FALSE(r.measuredDisplay.has_value());
        EXPECT_FALSE(r.series.has_value());
    }
}

TEST(AnswerReportTest, ATimeOutReportsWhatWasTypedAfterTheFullHundredSeconds) {
    ReportRig rig;
    rig.start();
    rig.advance(rig.displayMs());
    const std::string partial = rig.state.answerKey.substr(0, 2);
    rig.type(partial);
    // 99,999 ms into answering, the answer clock has ticked 999 times; the last millisecond brings
    // the 1000th tick, which times the answer out and reports it.
    rig.advance(99'999);
    EXPECT_TRUE(rig.listener.kept.empty());
    rig.advance(1);
    ASSERT_EQ(rig.listener.kept.size(), 1U);
    const Kept& r = rig.listener.kept[0];
    EXPECT_EQ(r.verdict, Verdict::TimedOut);
    EXPECT_EQ(r.typed, partial);
    EXPECT_EQ(r.shown, rig.state.answerKey);
    // The report gives the full 100,000 ms, even though the time history keeps the last counted
    // 99.9 s.
    EXPECT_EQ(r.answerTime, milliseconds(100'000));
    rig.advance(5000);
    EXPECT_EQ(rig.listener.kept.size(), 1U);  // once
}

TEST(AnswerReportTest, ProblemsEndedWithoutAVerdictAreNotReported) {
    ReportRig rig;
    // Three ways a problem ends without a verdict: a second start while the string is shown, a
    // start while answering, and clearpro before a check; none of them reaches the listener.
    rig.start();
    rig.start();  // abandons the shown problem
    rig.advance(rig.displayMs());
    rig.type("1");
    rig.start();  // abandons the answered one
    clearpro(rig.state);
    rig.check();  // nothing to check after clearing
    EXPECT_TRUE(rig.listener.kept.empty());
}

TEST(AnswerReportTest, TheMeasuredDisplayTimeBelongsToItsOwnProblem) {
    ReportRig rig;
    // Only the value set between the end of the display and the check is kept, and it is not
    // carried over to the next problem.
    rig.start();
    setMeasuredDisplayTime(rig.state, microseconds(1111));  // still on screen: ignored
    rig.advance(rig.displayMs());
    setMeasuredDisplayTime(rig.state, microseconds(2'000'412));
    rig.type(rig.key());
    rig.check();
    setMeasuredDisplayTime(rig.state, microseconds(3333));  // answered: ignored
    rig.presentAndType("0", 100);
    rig.check();
    ASSERT_EQ(rig.listener.kept.size(), 2U);
    EXPECT_EQ(rig.listener.kept[0].measuredDisplay, microseconds(2'000'412));
    EXPECT_FALSE(rig.listener.kept[1].measuredDisplay.has_value());
}

TEST(AnswerReportTest, ASeriesReportsEachProblemsPlaceAndATimeOutKeepsIt) {
    ReportRig rig;
    // The dialog values read as 4 digits, a 1 s display, series on and 3 problems; the expected
    // digitCount 4 and requested 1,000,000 µs below depend on them.
    ASSERT_TRUE(applySettingsDialog(rig.state, {"4", "1", true, "3"}).close);
    rig.presentAndType("", 0);
    rig.check();  // 1 of 3
    // The 1000 ms pause lets the series draw its second problem without a start.
    rig.advance(1000);
    rig.advance(rig.displayMs() + 100'000);  // 2 of 3 times out; the series waits
    // After a time-out the next problem needs a start; the time-out kept the series at 2 of 3, so
    // this problem is reported as 2 of 3 again.
    rig.presentAndType("", 0);
    rig.check();  // still 2 of 3
    // A mode changed while the series runs on acts on the next string only.
    setCharMode(rig.state, CharMode::Letters);
    // When the pause ends, the third problem is drawn under Letters; switching to Mixed during its
    // display does not change the mode reported for it.
    rig.advance(1000);
    setCharMode(rig.state, CharMode::Mixed);
    rig.advance(rig.displayMs());
    rig.type(rig.key());
    rig.check();  // 3 of 3, the last
    rig.advance(1000);
    // With the series over, this start is a single problem, reported without a series position.
    rig.start();  // the series has ended
    rig.answerCorrectly();
    ASSERT_FALSE(rig.state.series.running);

    const std::vector<Kept>& kept = rig.listener.kept;
    ASSERT_EQ(kept.size(), 5U);
    const std::optional<SeriesPosition> places[] = {SeriesPosition{1, 3}, SeriesPosition{2, 3},
                                                    SeriesPosition{2, 3}, SeriesPosition{3, 3},
                                                    std::nullopt};
    const Verdict verdicts[] = {Verdict::Wrong, Verdict::TimedOut, Verdict::Wrong, Verdict::Correct,
                                Verdict::Correct};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i].series, places[i]);
        EXPECT_EQ(kept[i].verdict, verdicts[i]);
        EXPECT_EQ(kept[i].digitCount, 4);
        EXPECT_EQ(kept[i].requestedDisplay, microseconds(1'000'000));
    }
    EXPECT_EQ(kept[3].charMode, CharMode::Letters);  // drawn before the second change
    EXPECT_EQ(kept[4].charMode, CharMode::Mixed);
}

TEST(AnswerReportTest, ASeriesReArmedDuringAPauseKeepsCountingItsOwnLength) {
    ReportRig rig;
    // After the first answer of a two-problem series, the dialog re-arms it with five; the next
    // problem is still reported as 2 of 2, so the running series keeps its own length.
    ASSERT_TRUE(applySettingsDialog(rig.state, {"3", "1", true, "2"}).close);
    rig.presentAndType("", 0);
    rig.check();
    ASSERT_TRUE(applySettingsDialog(rig.state, {"3", "1", true, "5"}).close);
    rig.advance(1000);
    rig.advance(rig.displayMs());
    // A check with nothing typed still ends and reports the problem.
    rig.check();
    ASSERT_EQ(rig.listener.kept.size(), 2U);
    EXPECT_EQ(rig.listener.kept[0].series, (SeriesPosition{1, 2}));
    EXPECT_EQ(rig.listener.kept[1].series, (SeriesPosition{2, 2}));
}

}  // namespace
}  // namespace rp::test
