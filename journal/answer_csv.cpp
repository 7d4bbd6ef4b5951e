/*
 * Turns judged answers into CSV text. The helpers render each value as text, and answerCsvFields
 * matches answerCsvHeader column by column. AnswerCsvWriter buffers the header and then the
 * records, handing the buffer to its sink whenever it reaches 64 KiB and once more at finish().
 * Once the sink refuses a block, ok_ stays false and later blocks are dropped without being handed
 * over.
 */
#include "journal/answer_csv.h"

#include <cstdio>
#include <utility>

namespace rp::journal {
namespace {

constexpr std::size_t kFlushBytes = std::size_t{64} * 1024;

// Splits microseconds into whole milliseconds and three fraction digits. Division truncates toward
// zero, so for a negative value both parts are negative and are printed negated after one minus
// sign: -1500 µs gives whole -1, fraction -500, "-1.500". The separate sign matters because -500
// µs has a whole part of 0.
std::string millisecondsText(std::chrono::microseconds duration) {
    const long long micros = duration.count();
    const long long whole = micros / 1000;
    const long long fraction = micros % 1000;
    char text[48];
    if (micros < 0) {
        std::snprintf(text, sizeof text, "-%lld.%03lld", -whole, -fraction);
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld", whole, fraction);
    }
    return text;
}

}  // namespace

const char* charModeWord(CharMode mode) {
    switch (mode) {
        case CharMode::Digits:
            return "digits";
        case CharMode::Letters:
            return "letters";
        case CharMode::Mixed:
            return "mixed";
    }
    return "digits";
}

const char* verdictWord(Verdict verdict) {
    switch (verdict) {
        case Verdict::Correct:
            return "correct";
        case Verdict::Wrong:
            return "wrong";
        case Verdict::TimedOut:
            return "timeout";
    }
    // This is the fallback for a value outside the listed cases.
    return "wrong";
}

std::string csvField(std::string_view value) {
    // A field free of commas, quotes, CR and LF passes through unchanged. Any other field is
    // wrapped in quotes with each inner quote doubled, so a"b becomes "a""b".
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(value);
    }
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    for (char c : value) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += csvField(fields[i]);
    }
    // Every record, the last included, ends with CR LF.
    out += "\r\n";
}

std::string isoUtcText(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Flooring to milliseconds first keeps both the day split and the subsecond part in whole
    // milliseconds. Flooring rather than truncating keeps a moment before the epoch on the earlier
    // day.
    const auto millis = floor<milliseconds>(moment);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss time{millis - day};
    char text[40];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

const std::vector<std::string>& answerCsvHeader() {
    static const std::vector<std::string> header = {"answered_at_utc",
                                                    "char_mode",
                                                    "reverse_mode",
                                                    "digit_count",
                                                    "requested_display_ms",
                                                    "measured_display_ms",
                                                    "shown",
                                                    "typed",
                                                    "verdict",
                                                    "answer_time_ms",
                                                    "series_position",
                                                    "series_length"};
    return header;
}

std::vector<std::string> answerCsvFields(const JudgedAnswer& answer) {
    return {isoUtcText(answer.answeredAt),
            charModeWord(answer.charMode),
            answer.reverseMode ? "1" : "0",
            std::to_string(answer.digitCount),
            millisecondsText(answer.requestedDisplay),
            answer.measuredDisplay ? millisecondsText(*answer.measuredDisplay) : std::string(),
            answer.shown,
            answer.typed,
            verdictWord(answer.verdict),
            std::to_string(answer.answerTime.count()),
            answer.series ? std::to_string(answer.series->position) : std::string(),
            answer.series ? std::to_string(answer.series->length) : std::string()};
}

AnswerCsvWriter::AnswerCsvWriter(Sink sink) : sink_(std::move(sink)) {
    // The header goes into the buffer at construction, so a writer that never gets an answer still
    // hands a header-only block at finish().
    appendCsvRecord(buffer_, answerCsvHeader());
}

void AnswerCsvWriter::add(const JudgedAnswer& answer) {
    appendCsvRecord(buffer_, answerCsvFields(answer));
    if (buffer_.size() >= kFlushBytes) {
        hand();
    }
}

bool AnswerCsvWriter::finish() {
    hand();
    return ok_;
}

// The buffer is cleared whether or not the sink was called, so a refused or skipped block is never
// retried.
void AnswerCsvWriter::hand() {
    if (ok_ && !buffer_.empty()) {
        ok_ = sink_(buffer_);
    }
    buffer_.clear();
}

}  // namespace rp::journal
