#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace rp {

namespace {

constexpr int kSignificantDigits = 15;
// Plain decimal form for decimal exponents in this range, an exponent form outside it.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 14;

class CharWriter {
  public:
    explicit CharWriter(NumberChars& out) : out_(out) {}
    void put(char c) {
        // Characters past the 40-character buffer are dropped rather than written out of bounds.
        if (out_.length < out_.chars.size()) {
            out_.chars[out_.length++] = c;
        }
    }
    void put(std::string_view s) {
        for (char c : s) {
            put(c);
        }
    }
    void zeros(int count) {
        for (int i = 0; i < count; ++i) {
            put('0');
        }
    }

  private:
    NumberChars& out_;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the front of `text` (after any blanks were skipped); 0 when none.
std::size_t numberPrefixLength(std::string_view text) {
    std::size_t i = 0;
    // At least one digit is needed: "." and "-" give 0, ".5" and "5." give 2. An exponent is taken
    // only when a digit follows it, so "12e" gives 2 and "1.5e+3x" gives 6.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

// Value of a number matched by numberPrefixLength; not finite when it overflows.
double parseNumber(std::string_view number) {
    // std::from_chars takes no '+', so either sign is stripped here and put back at the end.
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-') {
        number.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // "1e-999" reads as 0 and "1e999" as HUGE_VAL, which both callers treat as not finite; a
    // leading minus is lost on this path.
    if (result.ec == std::errc::result_out_of_range) {
        // Tiny values underflow to 0; huge ones are not representable.
        std::size_t e = number.find_first_of("eE");
        const bool tinyExponent =
            e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        return tinyExponent ? 0.0 : HUGE_VAL;
    }
    if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

}  // namespace

NumberChars formatNumber(double x, bool padded) {
    NumberChars out;
    CharWriter w(out);
    // Zero, -0, infinities and NaN all print as "0", or " 0" when padded.
    if (!std::isfinite(x) || x == 0) {
        x = 0;  // also turns -0 into 0
    }
    if (x < 0) {
        w.put('-');
    } else if (padded) {
        w.put(' ');
    }
    const double magnitude = std::fabs(x);

    // Whole numbers are by far the most frequent (counters, the remaining count).
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        std::array<char, 24> digits{};
        const auto r = std::to_chars(digits.data(), digits.data() + digits.size(),
                                     static_cast<long long>(magnitude));
        w.put(std::string_view(digits.data(), static_cast<std::size_t>(r.ptr - digits.data())));
        return out;
    }

    // d.dddddddddddddde+XX: the value rounded to 15 significant digits.
    std::array<char, 40> sci{};
    // With 14 decimals "%e" yields 15 significant digits: 0.5 prints as "5.00000000000000e-01",
    // giving digits "5" after the trailing zeros are trimmed and exponent -1.
    std::snprintf(sci.data(), sci.size(), "%.*e", kSignificantDigits - 1, magnitude);
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    const char* p = sci.data();
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (isDigit(*p) && count < kSignificantDigits) {
            digits[static_cast<std::size_t>(count++)] = *p;
        }
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
        --count;
    }
    const std::string_view significant(digits.data(), static_cast<std::size_t>(count));

    // Outside exponents -4..14 the exponent form has at least two exponent digits: 1e-5 gives
    // "1E-05", 1.5e20 "1.5E+20", and 1e15, not taken by the integer path, "1E+15".
    if (exponent < kLowestPlainExponent || exponent > kHighestPlainExponent) {
        w.put(significant.front());
        if (count > 1) {
            w.put('.');
            w.put(significant.substr(1));
        }
        w.put('E');
        w.put(exponent < 0 ? '-' : '+');
        const int e = std::abs(exponent);
        if (e < 10) {
            w.put('0');
        }
        std::array<char, 8> ed{};
        const auto r = std::to_chars(ed.data(), ed.data() + ed.size(), e);
        w.put(std::string_view(ed.data(), static_cast<std::size_t>(r.ptr - ed.data())));
        return out;
    }
    // Significant "123" with exponent -2 gives "0.0123"; 0.5 padded gives " .5".
    if (exponent < 0) {
        if (!padded) {
            w.put('0');
        }
        w.put('.');
        w.zeros(-exponent - 1);
        w.put(significant);
        return out;
    }
    // The first exponent + 1 digits form the whole part: 1.5 gives "1.5". When rounding leaves no
    // fraction zeros fill the whole part, as 123456789012345.6 gives "123456789012346".
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= whole) {
        w.put(significant);
        w.zeros(static_cast<int>(whole - significant.size()));
        return out;
    }
    w.put(significant.substr(0, whole));
    w.put('.');
    w.put(significant.substr(whole));
    return out;
}

std::string numberToText(double x) { return std::string(formatNumber(x, false).view()); }

std::string numberToPaddedText(double x) { return std::string(formatNumber(x, true).view()); }

// Only leading blanks are skipped and anything after the number is ignored: "12abc" gives 12,
// "abc" gives 0.
double textToNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    text.remove_prefix(start);
    const std::size_t length = numberPrefixLength(text);
    if (length == 0) {
        return 0;
    }
    const double value = parseNumber(text.substr(0, length));
    if (!std::isfinite(value)) {
        return 0;
    }
    // Adding +0.0 turns -0 into +0.
    return value + 0.0;  // -0 reads as 0
}

// " 12 " passes; "12a" and "1e999" fail.
bool isWholeTextNumber(std::string_view text, double* value) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    const std::size_t length = numberPrefixLength(text);
    if (length == 0 || length != text.size()) {
        return false;
    }
    const double v = parseNumber(text);
    if (!std::isfinite(v)) {
        return false;
    }
    if (value != nullptr) {
        *value = v + 0.0;
    }
    return true;
}

// Whole seconds get the padded form plus ".0": 10 gives " 1.0" and 100 " 10.0"; 5 gives "0.5" and
// 15 "1.5".
std::string elapsedText(int elapsedTenths) {
    if (elapsedTenths == 0) {
        return "0";
    }
    const double seconds = elapsedTenths / 10.0;
    if (elapsedTenths % 10 == 0) {
        return numberToPaddedText(seconds) + ".0";
    }
    return numberToText(seconds);
}

// The value is printed in exponent form with digits - 1 decimals and read back; digits is clamped
// to 1..17, a non-finite x comes back unchanged and zero comes back as +0.
double roundToSignificant(double x, int digits) {
    if (!std::isfinite(x) || x == 0) {
        return std::isfinite(x) ? 0.0 : x;
    }
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*e", std::clamp(digits, 1, 17) - 1, x);
    return std::strtod(buffer.data(), nullptr) + 0.0;
}

// For 29 of 100 the quotient 0.29 is stored just below 0.29, the two multiplications land just
// below 2900, and the floor gives 2899, hence 28.99. No answers gives 0.
double accuracyRate(int correct, int wrong) {
    const int total = correct + wrong;
    if (total <= 0) {
        return 0;
    }
    // The order of these operations is part of the result: 29 of 100 gives 28.99.
    double q = static_cast<double>(correct) / static_cast<double>(total);
    q = q * 100;
    q = q * 100;
    return std::floor(q) / 100;
}

}  // namespace rp
