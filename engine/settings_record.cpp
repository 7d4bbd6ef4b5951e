/*
 * Validates the typed digit count and display time against the limits in the settings header.
 */
#include "engine/settings_record.h"

#include <cmath>

#include "engine/number_text.h"

namespace rp {

bool isValidDigitCount(std::string_view text) {
    double value = 0;
    if (!isWholeTextNumber(text, &value)) {
        return false;
    }
    // For example, "2.5" and "31" are refused, while " 7 " passes.
    return value >= 1 && value <= kHighestDigitCount && value == std::floor(value);
}

bool isValidDisplaySeconds(std::string_view text, double lowest) {
    const double t = textToNumber(text);
    // Both bounds are inclusive.
    return lowest <= t && t <= kHighestDisplaySeconds;
}

}  // namespace rp
