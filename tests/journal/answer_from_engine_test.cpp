// The engine's answer reports as journal rows.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "journal/answer_from_engine.h"

namespace rp::test {
namespace {

using namespace std::chrono_literals;
namespace j = rp::journal;

// Three cases cover each char mode and each verdict, with and without a series and a measured
// time. Each engine enum must map to the journal enum of the same name, and SeriesPosition must
// become a SeriesPlace with the same two numbers.
TEST(AnswerFromEngine, EveryFactOfTheReportReachesTheRow) {
    const std::string shown = "k3x9";
    const std::string typed = "9x,\"3k\"";
    const struct {
        rp::CharMode mode;
        rp::Verdict verdict;
        std::optional<SeriesPosition> series;
        std::optional<std::chrono::microseconds> measured;
        j::CharMode wantMode;
        j::Verdict wantVerdict;
        std::optional<j::SeriesPlace> wantSeries;
    } cases[] = {
        {rp::CharMode::Digits, rp::Verdict::Correct, std::nullopt, 2'000'417us, j::CharMode::Digits,
         j::Verdict::Correct, std::nullopt},
        {rp::CharMode::Letters, rp::Verdict::Wrong, SeriesPosition{2, 500}, std::nullopt,
         j::CharMode::Letters, j::Verdict::Wrong, j::SeriesPlace{2, 500}},
        {rp::CharMode::Mixed, rp::Verdict::TimedOut, SeriesPosition{3, 3}, 10'012us,
         j::CharMode::Mixed, j::Verdict::TimedOut, j::SeriesPlace{3, 3}},
    };
    const auto at = std::chrono::sys_days{std::chrono::year{2026} / 12 / 16} + 9h + 5s + 123ms;
    for (const auto& c : cases) {
        // The trace labels each case with its mode's number.
        SCOPED_TRACE(static_cast<int>(c.mode));
        AnswerReport report;
        report.charMode = c.mode;
        // reverseMode is true only in the Mixed case, so both values must pass through.
        report.reverseMode = c.mode == rp::CharMode::Mixed;
        report.digitCount = 4;
        report.requestedDisplay = 12'500us;
        report.measuredDisplay = c.measured;
        report.shown = shown;
        report.typed = typed;
        report.verdict = c.verdict;
        report.answerTime = 3400ms;
        report.series = c.series;

        // The time passed in becomes answeredAt unchanged.
        const j::JudgedAnswer row = j::judgedAnswerOf(report, at);
        EXPECT_EQ(row.answeredAt, at);
        EXPECT_EQ(row.charMode, c.wantMode);
        EXPECT_EQ(row.reverseMode, c.mode == rp::CharMode::Mixed);
        EXPECT_EQ(row.digitCount, 4);
        EXPECT_EQ(row.requestedDisplay, 12'500us);
        EXPECT_EQ(row.measuredDisplay, c.measured);
        EXPECT_EQ(row.shown, shown);
        EXPECT_EQ(row.typed, typed);
        EXPECT_EQ(row.verdict, c.wantVerdict);
        EXPECT_EQ(row.answerTime, 3400ms);
        EXPECT_EQ(row.series, c.wantSeries);
    }
}

// Keeps a copy of every recorded row for the checks.
class KeepingRecorder final : public j::AnswerRecorder {
  public:
    void record(const j::JudgedAnswer& answer) override { rows.push_back(answer); }
    std::vector<j::JudgedAnswer> rows;
};

TEST(AnswerFromEngine, TheListenerStampsEachReportAndKeepsNoViewOfIt) {
    KeepingRecorder recorder;
    // The listener reads the time through the lambda, so changing now changes the next stamp.
    auto now = std::chrono::system_clock::time_point{1'800'000'000s};
    j::EngineAnswerRecorder listener(recorder, [&now] { return now; });
    std::string shown = "12345";
    std::string typed = "12354";
    AnswerReport report;
    report.shown = shown;
    report.typed = typed;
    listener.answerJudged(report);
    now += 7s;
    // The strings the report refers to are overwritten after the first report. Row 0 must still
    // hold the old text, so each row has to own copies.
    shown = "99999";  // the engine reuses its buffers for the next problem
    typed.clear();
    report.shown = shown;
    report.typed = typed;
    listener.answerJudged(report);
    ASSERT_EQ(recorder.rows.size(), 2U);
    EXPECT_EQ(recorder.rows[0].shown, "12345");
    EXPECT_EQ(recorder.rows[0].typed, "12354");
    // The two stamps differ by the 7 s the clock was moved on.
    EXPECT_EQ(recorder.rows[1].answeredAt - recorder.rows[0].answeredAt, 7s);
    EXPECT_EQ(recorder.rows[1].shown, "99999");
}

}  // namespace
}  // namespace rp::test
