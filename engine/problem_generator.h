#pragma once

// The problem string and the draw it is made of.
//
// Every character is read off the decimal text of a fresh random fraction, and the generator is
// re-seeded with the current second of the minute before each single draw. Which strings occur, and
// how often, follows from exactly this procedure; see drawTail().

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/random_source.h"
#include "engine/settings_record.h"

namespace rp {

inline constexpr int kMaxProblemLength = 30;

// The text of a draw with exactly seven significant digits, trailing zeros kept: values from 0.0001
// up in plain form with a leading "0." ("0.7055475", "0.01250000"), smaller ones with a mantissa
// and a two-digit exponent ("5.960464E-08"). Zero reads "0.000000". REQUIRES: 0 <= x < 1.
struct DrawText {
    std::array<char, 24> chars{};
    std::size_t length = 0;
    [[nodiscard]] std::string_view view() const { return {chars.data(), length}; }
};
[[nodiscard]] DrawText sevenDigitText(float x);

// One draw: re-seed `random` with clock.secondOfMinute(), draw x, and return the last `tailLength`
// (1 or 2) characters of sevenDigitText(x) read as a number (they are always digits; "07" is 7).
[[nodiscard]] int drawTail(Clock& clock, RandomSource& random, int tailLength);

// Returns a problem of `length` characters in `mode`: digits "0".."9", letters "a".."z", or the
// three-pass mix (a position becomes a letter with probability 0.64). `length` is clamped to
// 1..kMaxProblemLength.
[[nodiscard]] std::string generateProblem(CharMode mode, int length, Clock& clock,
                                          RandomSource& random);

}  // namespace rp
