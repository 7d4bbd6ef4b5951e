// libFuzzer target for reading typed numbers: textToNumber, isWholeTextNumber and the two
// settings rules built on them. The whole input is one typed text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/settings_record.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

// The input is taken whole with no framing bytes, so any byte string, including an empty one, is a
// case here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Every later check compares against this value with ==, which only works because it is
    // required finite and never -0 for every text.
    const double value = rp::textToNumber(text);
    require(std::isfinite(value), "textToNumber is finite");
    require(!std::signbit(value) || value != 0, "textToNumber never gives -0");

    // The -1 start value lets the refused branch prove that isWholeTextNumber writes its output
    // only when it accepts the text.
    double whole = -1;
    if (rp::isWholeTextNumber(text, &whole)) {
        require(std::isfinite(whole), "a whole number text has a finite value");
        require(whole == value, "isWholeTextNumber agrees with textToNumber");
        require(!std::signbit(whole) || whole != 0, "isWholeTextNumber never gives -0");
        // Blanks around the text change nothing.
        std::string padded = " \t" + std::string(text) + "\t ";
        double again = -1;
        require(rp::isWholeTextNumber(padded, &again) && again == whole,
                "blanks around a whole number text are allowed");
    } else {
        require(whole == -1, "a refused text leaves the value alone");
    }
    require(rp::isWholeTextNumber(text) == rp::isWholeTextNumber(text, nullptr),
            "isWholeTextNumber without a value");

    // Text after the number is not read.
    std::string extended(text);
    // "x9" tests that reading stops at the number's end: "12" gives "12x9", which must still read
    // 12. A text that is not whole is excused, since its reading may end elsewhere.
    extended += "x9";
    require(rp::textToNumber(extended) == value || !rp::isWholeTextNumber(text),
            "text after a number is ignored");

    // A digit count must pass the whole-number reader and be an integer from 1 to
    // kHighestDigitCount, so a text such as "2.5" can never pass.
    if (rp::isValidDigitCount(text)) {
        require(rp::isWholeTextNumber(text), "a valid digit count is a whole number text");
        require(value >= 1 && value <= rp::kHighestDigitCount && value == std::floor(value),
                "a valid digit count is a whole number 1..30");
    }
    // For both lower bounds, validity equals a range test on textToNumber's value alone, so a
    // display time that is not a whole number text can still be valid if its value is in range.
    for (const double lowest : {rp::kStartLowestDisplaySeconds, rp::kDialogLowestDisplaySeconds}) {
        const bool valid = rp::isValidDisplaySeconds(text, lowest);
        require(valid == (value >= lowest && value <= rp::kHighestDisplaySeconds),
                "a valid display time lies in lowest..60");
    }
    // This holds only while kStartLowestDisplaySeconds is not below kDialogLowestDisplaySeconds.
    require(!rp::isValidDisplaySeconds(text, rp::kStartLowestDisplaySeconds) ||
                rp::isValidDisplaySeconds(text, rp::kDialogLowestDisplaySeconds),
            "the dialog's rule is wider than the start's");
    return 0;
}
