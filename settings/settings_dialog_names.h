#pragma once

// The object names of the detailed settings dialog and its controls. Tests, screen readers and
// the help texts know the controls by these names; the builder and the tests both take them from
// here.

namespace rp::names::settings_dialog {

inline constexpr char kWindow[] = "Form5";

// Digit count and display time.
inline constexpr char kDigitCountCaption[] = "Label1";
inline constexpr char kDigitCountBox[] = "Combo1";
inline constexpr char kDisplayTimeCaption[] = "Label2";
inline constexpr char kDisplayTimeBox[] = "Text2";

// Character mode and reverse mode.
inline constexpr char kModeHeading[] = "Label4";
inline constexpr char kDigitsOption[] = "Option1";
inline constexpr char kLettersOption[] = "Option2";
inline constexpr char kMixedOption[] = "Option3";
inline constexpr char kSubModeHeading[] = "Label7";
inline constexpr char kReverseBox[] = "Check4";

// Typing aids and the automatic series, below the separator.
inline constexpr char kSeparator[] = "Line1";
inline constexpr char kDetailHeading[] = "Label5";
inline constexpr char kRemainingDigitsBox[] = "Check1";
inline constexpr char kRemainingTimeBox[] = "Check2";
inline constexpr char kSeriesBox[] = "Check3";
inline constexpr char kSeriesLengthBox[] = "Text3";
inline constexpr char kSeriesLengthCaption[] = "Label6";

// The answer to OK.
inline constexpr char kMessageFrame[] = "Shape1";
inline constexpr char kMessageLabel[] = "Label3";
inline constexpr char kOkButton[] = "Command1";

}  // namespace rp::names::settings_dialog
