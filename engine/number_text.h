#pragma once

// Text forms of numbers shared by the engine, the settings and the results.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rp {

// Shortest decimal text with at most 15 significant digits: "0.5", "-0.5", "100". Magnitudes of
// 1e15 and above or below 1e-4 use an exponent ("1E+15", "1E-05"). Non-finite values read "0".
[[nodiscard]] std::string numberToText(double x);

// As numberToText, but one leading blank for x >= 0 and no "0" before the point: " .5", "-2", " 3".
[[nodiscard]] std::string numberToPaddedText(double x);

// The number at the front of `text` (blanks skipped, sign, digits, one ".", exponent); 0 when there
// is none. Never throws; results that are not finite (e.g. "1e999") read as 0, "-0" reads as 0.
[[nodiscard]] double textToNumber(std::string_view text);

// True when the whole of `text`, blanks around it allowed, is one number as textToNumber reads it,
// and its value is finite. Stores the value in `value` when given.
[[nodiscard]] bool isWholeTextNumber(std::string_view text, double* value = nullptr);

// The shown answer time: "0" before the first tick, then "0.1" .. "0.9", " 1.0", "1.1", " 10.0".
[[nodiscard]] std::string elapsedText(int elapsedTenths);

// Accuracy in percent truncated to two decimals, computed in the fixed order that makes 29 of 100
// give 28.99. REQUIRES: correct + wrong > 0 (returns 0 otherwise).
[[nodiscard]] double accuracyRate(int correct, int wrong);

// Returns x rounded to `digits` significant decimal digits (1..17), so that sums of tenths stay
// exact tenths: roundToSignificant(1.9 - 0.1, 15) == 1.8.
[[nodiscard]] double roundToSignificant(double x, int digits);

// A number's text in a fixed buffer, for callers that must not allocate (the remaining-characters
// indicator refreshes on every keystroke).
struct NumberChars {
    std::array<char, 40> chars{};
    std::size_t length = 0;
    [[nodiscard]] std::string_view view() const { return {chars.data(), length}; }
};
[[nodiscard]] NumberChars formatNumber(double x, bool padded);

}  // namespace rp
