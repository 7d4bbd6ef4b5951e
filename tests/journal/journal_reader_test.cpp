// The window's and the export's queries on a small journal written for the purpose (the tests
// run with TZ=JST-9, so the local days are known).

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "journal/sqlite/journal_reader.h"
#include "journal/sqlite/journal_writer.h"
#include "tests/journal/journal_test_support.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Builds one answer: digitCount is the length of shown, the requested display is 1 s, and
// measuredDisplay is 1 s plus the given offset, or empty when none is given, so the reader has an
// offset to bin.
JudgedAnswer answer(sys_seconds at, CharMode mode, bool reverse, const std::string& shown,
                    const std::string& typed, Verdict verdict,
                    std::optional<microseconds> measured = std::nullopt) {
    JudgedAnswer a;
    a.answeredAt = at;
    a.charMode = mode;
    a.reverseMode = reverse;
    a.digitCount = static_cast<int>(shown.size());
    a.requestedDisplay = 1s;
    a.measuredDisplay = measured ? std::optional(1s + *measured) : std::nullopt;
    a.shown = shown;
    a.typed = typed;
    a.verdict = verdict;
    a.answerTime = 2s;
    return a;
}

// 23:59:59 on 15 December and 00:00:00 on 16 December in Japan.
const sys_seconds kLateOn15 = sys_days{year{2026} / 12 / 15} + 14h + 59min + 59s;
// One second after kLateOn15 in UTC, so only the local-day boundary separates the two groups of
// answers.
const sys_seconds kEarlyOn16 = sys_days{year{2026} / 12 / 15} + 15h;

class JournalReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Eight answers: three on the earlier local day and five on the later, two of them without
        // a measured display time.
        answers_ = {
            answer(kLateOn15, CharMode::Digits, false, "1234", "1234", Verdict::Correct, 300us),
            answer(kLateOn15, CharMode::Digits, false, "12345", "12045", Verdict::Wrong, -50us),
            answer(kLateOn15, CharMode::Letters, false, "abc", "abc", Verdict::Correct, 0us),
            answer(kEarlyOn16, CharMode::Digits, true, "1234", "4321", Verdict::Correct, 1250us),
            answer(kEarlyOn16, CharMode::Digits, true, "1234", "1234", Verdict::Wrong),
            answer(kEarlyOn16, CharMode::Digits, false, "1234", "12", Verdict::Wrong, 300us),
            answer(kEarlyOn16, CharMode::Digits, false, "1234", "", Verdict::TimedOut, 340us),
            answer(kEarlyOn16, CharMode::Mixed, false, "a1b2c3", "a1b2c3", Verdict::Correct),
        };
        // Written in SetUp through a scoped writer, so the connection is closed before any test
        // reads.
        JournalWriter writer(path_, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.appendAll(answers_).ok);
    }

    // Opens the reader on each use; a failure is recorded without stopping the test, which then
    // fails on its query checks.
    JournalReader& reader() {
        if (reader_.open() != JournalReader::Opened::Journal) {
            ADD_FAILURE() << reader_.error().toStdString();
        }
        return reader_;
    }

    test::TempDir dir_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    QString path_ = dir_.file(QStringLiteral("journal.sqlite"));
    std::vector<JudgedAnswer> answers_;
    // Declared after path_, which it is built from.
    JournalReader reader_{path_};
};

TEST_F(JournalReaderTest, ProgressByLocalDayAndMode) {
    const auto days = reader().progressByDay();
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    const DayProgress& first = days->at(0);
    EXPECT_EQ(first.day, 20261215);
    const ModeProgress& digits15 = first.modes[modeIndex(CharMode::Digits)];
    // Digits on the first day: "1234" correct and "12345" wrong give 2 answers, 1 correct, and 4
    // as the longest correct length, since the five-digit answer was wrong.
    EXPECT_EQ(digits15.answers, 2);
    EXPECT_EQ(digits15.correct, 1);
    EXPECT_EQ(digits15.longestCorrect, 4);
    EXPECT_EQ(first.modes[modeIndex(CharMode::Letters)].answers, 1);
    EXPECT_EQ(first.modes[modeIndex(CharMode::Mixed)].answers, 0);

    const DayProgress& second = days->at(1);
    EXPECT_EQ(second.day, 20261216);
    const ModeProgress& digits16 = second.modes[modeIndex(CharMode::Digits)];
    EXPECT_EQ(digits16.answers, 4);  // a time-out is an answer here
    EXPECT_EQ(digits16.correct, 1);
    // Digits on the second day: one correct out of four gives 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(digits16.accuracy(), 0.25);
    EXPECT_EQ(second.modes[modeIndex(CharMode::Mixed)].longestCorrect, 6);
}

TEST_F(JournalReaderTest, KindsCountAnswersOfTheCurveByDirection) {
    const auto kinds = reader().answerKinds();
    ASSERT_TRUE(kinds);
    ASSERT_EQ(kinds->size(), 4u);  // digits 4 and 5, letters 3, mixed 6
    // Four-digit digit answers going forward are the first day's correct one and the second day's
    // wrong one; reverse takes both reverse answers.
    const AnswerKind& digits4 = kinds->at(0);
    EXPECT_EQ(digits4.charMode, CharMode::Digits);
    EXPECT_EQ(digits4.digitCount, 4);
    EXPECT_EQ(digits4.forwardAnswers, 2);  // the time-out is left out
    EXPECT_EQ(digits4.reverseAnswers, 2);
}

TEST_F(JournalReaderTest, SerialPositionCurveMatchesTheComparisonOfEachAnswer) {
    for (Direction direction : {Direction::Both, Direction::ForwardOnly, Direction::ReverseOnly}) {
        // The expected curve is built in the test from each answer, with the query's selection:
        // four-digit digit answers that count in the curve and match the direction.
        SerialPositionTally expected(4);
        for (const JudgedAnswer& a : answers_) {
            const bool taken = a.charMode == CharMode::Digits && a.digitCount == 4 &&
                               countsInCurve(a.verdict) &&
                               (direction == Direction::Both ||
                                a.reverseMode == (direction == Direction::ReverseOnly));
            if (taken) {
                expected.addMask(wrongMask(expectedAnswer(a.shown, a.reverseMode), a.typed));
            }
        }
        const auto curve = reader().serialPosition(CharMode::Digits, 4, direction);
        ASSERT_TRUE(curve);
        EXPECT_EQ(curve->answers, expected.curve().answers);
        EXPECT_EQ(curve->wrongCounts, expected.curve().wrongCounts);
    }
    // Reverse mode: "1234" typed as shown is wrong at 1, 2, 3 and 4 against "4321".
    const auto reverse = reader().serialPosition(CharMode::Digits, 4, Direction::ReverseOnly);
    // The other reverse answer, typed "4321", matches and adds no wrong position.
    EXPECT_EQ(reverse->wrongCounts, (std::vector<std::int64_t>{1, 1, 1, 1}));
    const auto none = reader().serialPosition(CharMode::Letters, 9, Direction::Both);
    // A kind with no answers gives an empty curve, not a failure.
    EXPECT_EQ(none->answers, 0);
}

TEST_F(JournalReaderTest, DisplayTimeDifferencesPerTenthOfAMillisecond) {
    const auto times = reader().displayTimes();
    ASSERT_TRUE(times);
    // The two answers made without a measured offset.
    EXPECT_EQ(times->unmeasured, 2);
    // Bins are summed per tenth so the check holds however the reader splits them; offsets round
    // down to tenths, so 1.25 ms lands in 12 and 0.34 ms in 3.
    std::map<std::int64_t, std::int64_t> bins;
    for (const DisplayTimeBin& bin : times->bins) {
        bins[bin.tenths] += bin.count;
    }
    // +0.3 ms twice, +0.34 ms, -0.05 ms (rounds down to -0.1), 0, +1.25 ms.
    EXPECT_EQ(bins, (std::map<std::int64_t, std::int64_t>{{-1, 1}, {0, 1}, {3, 3}, {12, 1}}));
}

TEST_F(JournalReaderTest, LatestAnswersComeLatestFirst) {
    const auto latest = reader().latest(3);
    ASSERT_TRUE(latest);
    ASSERT_EQ(latest->size(), 3u);
    // Latest first: index 0 is the last answer written (7) and index 2 is answer 5.
    EXPECT_EQ(latest->at(0).answer, answers_.at(7));
    EXPECT_EQ(latest->at(2).answer, answers_.at(5));
    EXPECT_GT(latest->at(0).id, latest->at(1).id);
}

TEST_F(JournalReaderTest, ExportOrderAndDayRange) {
    const auto range = reader().dayRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 20261215);
    EXPECT_EQ(range->last, 20261216);
    std::vector<JudgedAnswer> onThe16th;
    // A range beginning at the later local day returns answers 3 to 7 in the order written; the
    // callback returns true for each.
    ASSERT_TRUE(reader().forEachAnswer(DayRange{20261216, 20261231}, [&](const JudgedAnswer& a) {
        onThe16th.push_back(a);
        return true;
    }));
    EXPECT_EQ(onThe16th, std::vector<JudgedAnswer>(answers_.begin() + 3, answers_.end()));
}

TEST(JournalReaderOpen, MissingFileReadsAsEmpty) {
    test::TempDir dir("reader-missing");
    JournalReader reader(dir.file(QStringLiteral("none.sqlite")));
    // A missing file opens as Missing and reads as empty: no days and a count of 0.
    EXPECT_EQ(reader.open(), JournalReader::Opened::Missing);
    EXPECT_EQ(reader.progressByDay()->size(), 0u);
    EXPECT_EQ(reader.answerCount(), 0);
}

TEST(JournalReaderOpen, OtherFilesAreNotJournals) {
    test::TempDir dir("reader-other");
    const QString text = dir.file(QStringLiteral("text.sqlite"));
    ASSERT_TRUE(
        test::writeAll(text, QByteArray("just some words, not a database\n").repeated(200)));
    JournalReader reader(text);
    // A text file is refused as NotJournal, with an error message.
    EXPECT_EQ(reader.open(), JournalReader::Opened::NotJournal);
    EXPECT_FALSE(reader.error().isEmpty());
}

}  // namespace
}  // namespace rp::test
