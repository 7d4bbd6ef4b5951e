#pragma once

// What the journal window shows, as plain data: the store's queries fill these and the window
// and its charts read them.

#include <array>
#include <cstdint>
#include <vector>

#include "journal/judged_answer.h"

namespace rp::journal {

// A calendar day in the user's time zone as yyyymmdd (20261216).
using DayNumber = int;

[[nodiscard]] constexpr int dayYear(DayNumber day) { return day / 10000; }
[[nodiscard]] constexpr int dayMonth(DayNumber day) { return day / 100 % 100; }
[[nodiscard]] constexpr int dayOfMonth(DayNumber day) { return day % 100; }

// Days from `first` to `last`, both included.
struct DayRange {
    DayNumber first = 0;
    DayNumber last = 0;
};

inline constexpr std::size_t kCharModeCount = 3;
[[nodiscard]] constexpr std::size_t modeIndex(CharMode mode) {
    return static_cast<std::size_t>(mode);
}

// One character mode on one day.
struct ModeProgress {
    std::int64_t answers = 0;
    std::int64_t correct = 0;
    int longestCorrect = 0;  // digit count of the longest string answered correctly; 0 = none

    // Returns the share (0..1) of answers that were correct; 0 without answers.
    [[nodiscard]] double accuracy() const {
        return answers == 0 ? 0 : static_cast<double>(correct) / static_cast<double>(answers);
    }
};

struct DayProgress {
    DayNumber day = 0;
    std::array<ModeProgress, kCharModeCount> modes{};  // by modeIndex()
};

// The answers of one mode, digit count and direction in the serial-position curve.
struct AnswerKind {
    CharMode charMode = CharMode::Digits;
    int digitCount = 0;
    std::int64_t forwardAnswers = 0;  // counted in the curve (no time-outs), reverse mode off
    std::int64_t reverseAnswers = 0;  // the same in reverse mode
};

enum class Direction { Both, ForwardOnly, ReverseOnly };

struct StoredAnswer {
    std::int64_t id = 0;  // larger is later
    JudgedAnswer answer;
};

}  // namespace rp::journal
