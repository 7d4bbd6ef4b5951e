#pragma once

// The figures the results window derives from the training record: counters as the main window
// shows them, the accuracy as text and bar width, and the average input time read back from the
// answer-time history.

#include <optional>
#include <string>
#include <string_view>

#include "engine/training_state.h"

namespace rp {

// Width of the accuracy bar's track in twips; the bar is this wide at 100 %.
inline constexpr double kAccuracyTrackTwips = 8535;

struct AccuracyFigures {
    double rate = 0;           // percent, truncated to two decimals
    std::string text;          // " 75%", " .5%"
    double barWidthTwips = 0;  // rate × 8535 ÷ 100
};

// Returns the accuracy figures. REQUIRES: correct + wrong > 0.
[[nodiscard]] AccuracyFigures accuracyFigures(int correct, int wrong);

// Returns the sum of the answer times in a history such as "!!3.2# 10.0#?": after the two leading
// characters every "#" ends an entry, a "?" ends the scan. Any length is read without a fixed
// buffer; text after the last "#" is not an entry.
[[nodiscard]] double historyTimeSum(std::string_view history);

// Returns ⌊sum ÷ answered × 100⌋ ÷ 100 in double precision. REQUIRES: answered > 0.
[[nodiscard]] double averageInputTime(double sum, int answered);

struct ResultsFigures {
    std::string answered;
    std::string correct;
    std::string wrong;
    std::string lengthMismatch;
    std::string score;
    std::string digitsCount;
    std::string lettersCount;
    std::string mixedCount;
    // Absent while nothing has been judged: the window then keeps what it shows.
    std::optional<AccuracyFigures> accuracy;
    std::optional<std::string> averageTimeText;
};

// Returns every figure of one refresh of the results window.
[[nodiscard]] ResultsFigures resultsFigures(const TrainingState& state);

}  // namespace rp
