#pragma once

// Text forms of numbers shared by the engine, the settings and the results.

#include <string>
#include <string_view>

namespace rp {

// Shortest decimal text with at most 15 significant digits: "0.5", "-0.5", "100".
[[nodiscard]] std::string numberToText(double x);

// As numberToText, but one leading blank for x >= 0 and no "0" before the point: " .5", "-2", " 3".
[[nodiscard]] std::string numberToPaddedText(double x);

// The number at the front of `text` (blanks skipped, sign, digits, one ".", exponent); 0 when there
// is none. Never throws; results that are not finite read as 0.
[[nodiscard]] double textToNumber(std::string_view text);

// The shown answer time: "0" before the first tick, then "0.1" .. "0.9", " 1.0", "1.1", " 10.0".
[[nodiscard]] std::string elapsedText(int elapsedTenths);

// Accuracy in percent truncated to two decimals, computed in the fixed order that makes 29 of 100
// give 28.99. REQUIRES: correct + wrong > 0.
[[nodiscard]] double accuracyRate(int correct, int wrong);

}  // namespace rp
