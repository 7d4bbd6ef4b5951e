/*
 * Turns random floats into problem strings by reading digits off their decimal text.
 * sevenDigitText renders a value in (0, 1) with seven significant digits using exact integer
 * arithmetic on its binary mantissa, and falls back to snprintf's exponent form for values too
 * small for plain form. drawTail re-seeds the source from the clock, draws, formats, and reads the
 * last one or two characters as a number. letter and digit map those tails onto characters, and
 * generateProblem assembles them by mode. Every character costs at least one re-seed and draw on
 * the shared RandomSource, so the order of calls decides the string.
 */
#include "engine/problem_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace rp {

namespace {

// kMillion is the smallest seven-digit value: a rounding carry that reaches kTenMillion is shown
// as kMillion one decimal place higher.
constexpr std::uint64_t kMillion = 1'000'000;
constexpr std::uint64_t kTenMillion = 10'000'000;
constexpr int kLetterCount = 26;
// Only a broken random source refuses this many tails in a row; the letter loop must still end.
constexpr int kMaxLetterAttempts = 100'000;

// Holds 10^0 through 10^11; the largest power used is 11, and a mantissa below 2^24 times 10^11
// stays below about 1.7e18, inside uint64.
constexpr std::array<std::uint64_t, 12> kPowersOfTen = {
    1,         10,         100,         1'000,         10'000,         100'000,
    1'000'000, 10'000'000, 100'000'000, 1'000'000'000, 10'000'000'000, 100'000'000'000};

// round(mantissa * 10^power / 2^shift), halves to even, exactly.
std::uint64_t scaledRound(std::uint64_t mantissa, int power, int shift) {
    // Needs shift >= 1; sevenDigitText only passes shifts of 24 or more. Example: product 6, shift
    // 2 is 1.5, giving quotient 1 and remainder 2, which equals half with an odd quotient, so 2;
    // product 10 is 2.5 and stays 2.
    const std::uint64_t product = mantissa * kPowersOfTen[static_cast<std::size_t>(power)];
    const std::uint64_t quotient = product >> shift;
    const std::uint64_t remainder = product - (quotient << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1U) != 0)) {
        return quotient + 1;
    }
    return quotient;
}

// Writes exactly `count` digits from the right, zero-padded, at out.length; the caller must leave
// that much room in chars.
void putDigits(DrawText& out, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.chars[out.length + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.length += static_cast<std::size_t>(count);
}

// Rejection sampling: only two-digit tails 01..26 are kept, and 00 or 27..99 are drawn again, so
// each kept tail maps to one letter.
int drawLetterNumber(Clock& clock, RandomSource& random) {
    int value = 0;
    for (int attempt = 0; attempt < kMaxLetterAttempts; ++attempt) {
        value = drawTail(clock, random, 2);
        if (value >= 1 && value <= kLetterCount) {
            return value;
        }
    }
    // Reached only after kMaxLetterAttempts refusals; the last tail is folded into 1..26, for
    // example 99 gives 99 % 26 + 1 = 22.
    return value % kLetterCount + 1;
}

char letter(Clock& clock, RandomSource& random) {
    return static_cast<char>('a' + drawLetterNumber(clock, random) - 1);
}

char digit(Clock& clock, RandomSource& random) {
    return static_cast<char>('0' + drawTail(clock, random, 1));
}

}  // namespace

DrawText sevenDigitText(float x) {
    DrawText out;
    const auto put = [&out](std::string_view s) {
        std::copy(s.begin(), s.end(), out.chars.begin() + static_cast<std::ptrdiff_t>(out.length));
        out.length += s.size();
    };
    // The negated tests also send NaN to the zero text.
    if (!(x > 0.0F) || !(x < 1.0F)) {
        put("0.000000");
        return out;
    }
    // x = mantissa / 2^shift exactly, with a 24-bit mantissa.
    int exponent2 = 0;
    // frexp gives a fraction in [0.5, 1), so the fraction times 2^24 is an integer. For example,
    // 0.75 gives mantissa 12582912 with shift 24.
    const float fraction = std::frexp(x, &exponent2);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int shift = 24 - exponent2;
    // Writes "0.", then -e-1 zeros, then seven digits: e = -1 gives "0.7055475", and e = -2 gives
    // "0.01250000".
    const auto plain = [&](int decimalExponent, std::uint64_t digits) {
        put("0.");
        for (int i = 0; i < -decimalExponent - 1; ++i) {
            put("0");
        }
        putDigits(out, digits, 7);
        return out;
    };
    // With the mantissa at least 2^23, a shift above 40 means x is below 2^-17, far under 0.0001,
    // so only exponent form can apply.
    if (shift <= 40) {
        // The decimal exponent e of x (10^e <= x), then its seven digits rounded; a carry to ten
        // million moves one place up.
        for (int e = -1; e >= -4; --e) {
            // scaled >= 2^shift is x * 10^-e >= 1, so the loop stops at the first e with x >=
            // 10^e.
            const std::uint64_t scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(-e)];
            if (scaled < (std::uint64_t{1} << shift)) {
                continue;
            }
            const std::uint64_t digits = scaledRound(mantissa, 6 - e, shift);
            // A value just below 0.1 finds e = -2 but rounds to 10000000, so it prints as
            // "0.1000000".
            if (digits >= kTenMillion) {
                return plain(e + 1, kMillion);
            }
            return plain(e, digits);
        }
        // Below 0.0001, unless it rounds up to 0.0001000000.
        if (scaledRound(mantissa, 11, shift) >= kTenMillion) {
            return plain(-4, kMillion);
        }
    }
    // %.6E gives one digit, a point, six digits and the exponent, as in "5.960464E-08". A negative
    // return from snprintf appends nothing.
    std::array<char, 24> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.6E", static_cast<double>(x));
    put(std::string_view(buffer.data(), static_cast<std::size_t>(std::max(n, 0))));
    return out;
}

int drawTail(Clock& clock, RandomSource& random, int tailLength) {
    // Each draw re-seeds first, so the result depends on the second of the minute as well as on
    // the source's state.
    random.reseed(clock.secondOfMinute());
    const DrawText text = sevenDigitText(random.draw());
    const std::string_view view = text.view();
    const std::size_t k = std::min(static_cast<std::size_t>(tailLength), view.size());
    int value = 0;
    // In exponent form the tail is taken from the exponent: "5.960464E-08" read with length 2
    // gives 8. Non-digit characters count as 0.
    for (char c : view.substr(view.size() - k)) {
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

std::string generateProblem(CharMode mode, int length, Clock& clock, RandomSource& random) {
    // For example, a length of 0 becomes 1 and 45 becomes 30.
    const int n = std::clamp(length, 1, kMaxProblemLength);
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    switch (mode) {
        case CharMode::Digits:
            for (int i = 0; i < n; ++i) {
                out.push_back(digit(clock, random));
            }
            break;
        case CharMode::Letters:
            for (int i = 0; i < n; ++i) {
                out.push_back(letter(clock, random));
            }
            break;
        case CharMode::Mixed: {
            // Kind marks: the first digit of each position, negated when the second pass marks
            // the position for a letter. A mark of 0 or below means a letter.
            std::array<int, kMaxProblemLength> marks{};
            // All first-pass draws come before any second-pass draw. Every draw advances the
            // shared source, so reordering the passes changes the strings produced.
            for (int i = 0; i < n; ++i) {
                marks[static_cast<std::size_t>(i)] = drawTail(clock, random, 1);
            }
            for (int i = 0; i < n; ++i) {
                // If both tails are uniform over 0..9, a position is a letter with probability 0.1
                // + 0.9 × 0.6 = 0.64.
                if (drawTail(clock, random, 1) <= 5) {
                    marks[static_cast<std::size_t>(i)] = -marks[static_cast<std::size_t>(i)];
                }
            }
            // The third pass draws the characters themselves; a letter may use several draws.
            for (int i = 0; i < n; ++i) {
                out.push_back(marks[static_cast<std::size_t>(i)] <= 0 ? letter(clock, random)
                                                                      : digit(clock, random));
            }
            break;
        }
    }
    return out;
}

}  // namespace rp
