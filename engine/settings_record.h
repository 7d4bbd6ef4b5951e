#pragma once

// The eight user settings. They live beside the TrainingState on the main window for the life of
// the program and start from their defaults at every launch; nothing is stored.

#include <string>
#include <string_view>

namespace rp {

enum class CharMode { Digits, Letters, Mixed };
enum class SeriesMode { Manual, Automatic };

struct SettingsRecord {
    std::string digitCount = "5";                // Combo1, text exactly as typed
    std::string displaySeconds = "2";            // Text2, text exactly as typed
    CharMode charMode = CharMode::Digits;        // Label8
    bool reverseMode = false;                    // Label41
    bool showRemainingDigits = true;             // Check1
    bool showRemainingTime = true;               // Check2
    SeriesMode seriesMode = SeriesMode::Manual;  // Label38
    std::string seriesLength = "1";              // hidden Label31; "1" = no series
};

// Lowest display times accepted by the start of a problem and by the settings dialog's OK.
inline constexpr double kStartLowestDisplaySeconds = 0.01;
inline constexpr double kDialogLowestDisplaySeconds = 0.001;
inline constexpr double kHighestDisplaySeconds = 60;
inline constexpr int kHighestDigitCount = 30;

// Returns true when `text` is a number (blanks around it allowed) equal to a whole number 1..30.
[[nodiscard]] bool isValidDigitCount(std::string_view text);

// Returns true when lowest <= textToNumber(text) <= 60.
[[nodiscard]] bool isValidDisplaySeconds(std::string_view text, double lowest);

}  // namespace rp
