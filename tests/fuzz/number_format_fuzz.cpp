// libFuzzer target for writing numbers: numberToText, numberToPaddedText, formatNumber and
// elapsedText, from raw doubles (NaNs, infinities, subnormals included) and any int.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void checkNumber(double x) {
    const std::string text = rp::numberToText(x);
    const std::string padded = rp::numberToPaddedText(x);
    require(rp::formatNumber(x, false).view() == text, "formatNumber agrees with numberToText");
    require(rp::formatNumber(x, true).view() == padded,
            "formatNumber agrees with numberToPaddedText");
    require(!text.empty() && text.size() < 32, "a number text is short");
    require(text.find_first_not_of("0123456789.-+E") == std::string::npos,
            "a number text has only digits, sign, point and exponent");

    const double rounded = rp::roundToSignificant(x, 15);
    if (!std::isfinite(x)) {
        require(text == "0", "a value that is not finite reads 0");
    } else if (std::isfinite(rounded)) {
        // Only values within 5e292 of the largest double round to a text beyond it
        // ("1.79769313486232E+308"), which reads as 0 like any other overflowing text.
        double read = -1;
        require(rp::isWholeTextNumber(text, &read), "a number text reads back whole");
        require(read == rp::textToNumber(text), "both readers agree on a number text");
        // A value rounded to 15 digits that is subnormal may come back as 0 or the nearest
        // subnormal; both are within one step of the smallest normal.
        require(read == rounded + 0.0 ||
                    (std::fabs(rounded) < 2.3e-308 && std::fabs(read - rounded) < 1e-320),
                "a number text reads back as the value rounded to 15 digits");
    }

    // The padded form: a blank before values >= 0, no "0" before the point.
    std::string expected = text;
    const std::size_t sign = expected.front() == '-' ? 1 : 0;
    if (expected.compare(sign, 2, "0.") == 0) {
        expected.erase(sign, 1);
    }
    if (sign == 0) {
        expected.insert(0, 1, ' ');
    }
    require(padded == expected, "the padded text is the text with a blank and no leading 0");
}

void checkElapsed(int tenths) {
    const std::string text = rp::elapsedText(tenths);
    if (tenths == 0) {
        require(text == "0", "no time yet reads 0");
        return;
    }
    // One decimal after the point, always: " 1.0", "0.3", "-1.5".
    require(text.size() >= 3 && text[text.size() - 2] == '.' && isDigit(text.back()),
            "an elapsed time ends in one decimal");
    require(text.find('E') == std::string::npos, "an elapsed time has no exponent");
    require(text.find('.') == text.size() - 2, "an elapsed time has one point");
    require(rp::textToNumber(text) == tenths / 10.0, "an elapsed time reads back");
    require((text.front() == ' ') == (tenths > 0 && tenths % 10 == 0),
            "whole seconds are padded with a blank");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rp::fuzz::FuzzInput in(data, size);
    while (!in.empty()) {
        switch (in.byte() % 4) {
            case 0:
                checkNumber(in.rawDouble());
                break;
            case 1:
                // Counters and other whole values.
                checkNumber(static_cast<double>(in.rawInt()));
                break;
            case 2:
                // Tenths, as the answer times are summed.
                checkNumber(static_cast<double>(in.rawInt()) / 10.0);
                break;
            default:
                checkElapsed(in.rawInt());
                break;
        }
    }
    return 0;
}
