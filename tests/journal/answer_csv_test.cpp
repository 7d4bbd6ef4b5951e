// The CSV writer: RFC 4180 quoting and the answer's columns. (The Python csv module reads a real
// export back in a test of its own.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/answer_csv.h"

namespace rp::test {

using namespace rp::journal;
namespace {

using namespace std::chrono;

// One parameter row: the test name, the input value and the expected field text.
struct FieldCase {
    const char* name;
    std::string value;
    std::string field;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

// The rows show the rule: fields containing a comma, a quote, CR or LF are quoted, with inner
// quotes doubled. Blanks, semicolons and UTF-8 bytes stay as they are.
TEST_P(CsvField, QuotesOnlyWhereNeeded) { EXPECT_EQ(csvField(GetParam().value), GetParam().field); }

// A lone quote, for example, is doubled to two quotes and then wrapped in quotes, giving four.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvField,
    ::testing::Values(FieldCase{"plain", "12345", "12345"}, FieldCase{"empty", "", ""},
                      FieldCase{"blanks_kept_unquoted", " a b ", " a b "},
                      FieldCase{"comma", "1,2", "\"1,2\""},
                      FieldCase{"quote_doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"lone_quote", "\"", "\"\"\"\""},
                      FieldCase{"line_feed", "a\nb", "\"a\nb\""},
                      FieldCase{"carriage_return", "a\rb", "\"a\rb\""},
                      FieldCase{"crlf_and_comma", "a\r\n,b", "\"a\r\n,b\""},
                      FieldCase{"japanese_unquoted", "\xE3\x81\x82", "\xE3\x81\x82"},
                      FieldCase{"semicolon_unquoted", "a;b", "a;b"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AnswerCsv, RecordEndsWithCrLf) {
    std::string out;
    // Fields are joined by commas, so an empty last field leaves a trailing comma before the
    // closing CRLF.
    appendCsvRecord(out, {"a", "b,c", ""});
    EXPECT_EQ(out, "a,\"b,c\",\r\n");
}

TEST(AnswerCsv, UtcTimeToTheMillisecond) {
    // The 900 us past .123 s are dropped, not rounded. One millisecond before the epoch gives
    // 23:59:59.999, so earlier times count back from the epoch.
    EXPECT_EQ(isoUtcText(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    const auto moment = sys_days{year{2026} / 12 / 16} + 9h + 5min + 7s + 123ms + 900us;
    EXPECT_EQ(isoUtcText(moment), "2026-12-16T09:05:07.123Z");
    EXPECT_EQ(isoUtcText(system_clock::time_point{} - 1ms), "1969-12-31T23:59:59.999Z");
}

// The typed text holds a comma, a quote and a line feed, so the row exercises quoting as well.
JudgedAnswer sampleAnswer() {
    JudgedAnswer answer;
    answer.answeredAt = sys_days{year{2026} / 12 / 16} + 9h + 5min + 7s + 250ms;
    answer.charMode = CharMode::Mixed;
    answer.reverseMode = true;
    answer.digitCount = 5;
    answer.requestedDisplay = 2s;
    answer.measuredDisplay = microseconds{2001532};
    answer.shown = "a1b2c";
    answer.typed = "c2,\"b\"\n1a";
    answer.verdict = Verdict::Wrong;
    answer.answerTime = 3200ms;
    answer.series = SeriesPlace{3, 10};
    return answer;
}

TEST(AnswerCsv, FieldsOfAnAnswer) {
    // Durations are written in milliseconds with three decimals: 2 s becomes "2000.000" and
    // 2001532 us becomes "2001.532". The reverse flag is "1", and the series place {3, 10} becomes
    // two fields.
    EXPECT_EQ(answerCsvFields(sampleAnswer()),
              (std::vector<std::string>{"2026-12-16T09:05:07.250Z", "mixed", "1", "5", "2000.000",
                                        "2001.532", "a1b2c", "c2,\"b\"\n1a", "wrong", "3200", "3",
                                        "10"}));
    // The header and every row have the same number of columns.
    EXPECT_EQ(answerCsvFields(sampleAnswer()).size(), answerCsvHeader().size());
}

TEST(AnswerCsv, AbsentValuesAreEmptyFields) {
    JudgedAnswer answer = sampleAnswer();
    answer.measuredDisplay.reset();
    answer.series.reset();
    answer.verdict = Verdict::TimedOut;
    answer.charMode = CharMode::Letters;
    answer.reverseMode = false;
    // 10 us becomes "0.010", which shows that fractions below a millisecond survive.
    answer.requestedDisplay = microseconds{10};
    const std::vector<std::string> fields = answerCsvFields(answer);
    EXPECT_EQ(fields[1], "letters");
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[4], "0.010");
    // An absent measured time and an absent series leave empty fields at indexes 5, 10 and 11.
    EXPECT_EQ(fields[5], "");
    EXPECT_EQ(fields[8], "timeout");
    EXPECT_EQ(fields[10], "");
    EXPECT_EQ(fields[11], "");
}

TEST(AnswerCsv, WriterHandsHeaderAndRowsInBlocks) {
    std::vector<std::string> blocks;
    // The writer hands each finished block to this sink, and returning true accepts it.
    AnswerCsvWriter writer([&](std::string_view block) {
        blocks.emplace_back(block);
        return true;
    });
    // 2000 rows are more than one block holds, so several blocks must be handed out.
    for (int i = 0; i < 2000; ++i) {
        writer.add(sampleAnswer());
    }
    ASSERT_TRUE(writer.finish());
    ASSERT_GT(blocks.size(), 1u);  // more than one block for a long file
    std::string all;
    for (const std::string& block : blocks) {
        all += block;
    }
    EXPECT_EQ(all.rfind("answered_at_utc,char_mode,reverse_mode,digit_count,", 0), 0u);
    std::string row;
    appendCsvRecord(row, answerCsvFields(sampleAnswer()));
    // The total equals the header line (up to the first CRLF, plus 2) and 2000 identical rows,
    // with nothing else between or after them.
    EXPECT_EQ(all.size(), all.find("\r\n") + 2 + 2000 * row.size());
}

TEST(AnswerCsv, WriterReportsARefusedBlock) {
    int calls = 0;
    AnswerCsvWriter writer([&](std::string_view) {
        ++calls;
        // Refusing the first block must stop the writer.
        return false;
    });
    for (int i = 0; i < 2000; ++i) {
        writer.add(sampleAnswer());
    }
    EXPECT_FALSE(writer.finish());
    // finish reports the refusal as false.
    EXPECT_EQ(calls, 1);  // nothing more is handed once a block was refused
}

}  // namespace
}  // namespace rp::test
