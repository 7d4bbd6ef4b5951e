#pragma once

// Judged answers as CSV (RFC 4180): UTF-8, one header record, records ended by CR LF, and a field
// enclosed in double quotes (each inner double quote doubled) whenever it holds a comma, a double
// quote, a CR or an LF. Typed answers are written exactly as typed.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/judged_answer.h"

namespace rp::journal {

// Returns `value` as one CSV field, quoted only where it must be.
[[nodiscard]] std::string csvField(std::string_view value);

// Appends one record (the fields joined by commas, then CR LF) to `out`.
void appendCsvRecord(std::string& out, const std::vector<std::string>& fields);

// "2026-12-16T09:05:07.123Z": the moment in UTC to the millisecond.
[[nodiscard]] std::string isoUtcText(std::chrono::system_clock::time_point moment);

// The column names, in the order answerCsvFields() gives the values.
[[nodiscard]] const std::vector<std::string>& answerCsvHeader();

// One answer's values: times in UTC, display times in milliseconds to the microsecond, modes and
// verdicts as words (digits/letters/mixed, correct/wrong/timeout), reverse mode as 1 or 0, and
// empty fields for an unmeasured display time or an answer outside a series.
[[nodiscard]] std::vector<std::string> answerCsvFields(const JudgedAnswer& answer);

// Writes the header, then each answer handed to add(), in blocks to a sink that returns whether
// it took the block.
class AnswerCsvWriter {
  public:
    using Sink = std::function<bool(std::string_view block)>;

    explicit AnswerCsvWriter(Sink sink);

    void add(const JudgedAnswer& answer);
    // Hands over what is buffered; returns whether the sink took every block so far.
    [[nodiscard]] bool finish();

  private:
    void hand();

    Sink sink_;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace rp::journal
