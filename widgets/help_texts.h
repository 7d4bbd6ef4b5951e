#pragma once

// The explanations the help window shows for the controls under the mouse, in one table
// (widgets/help_texts.cpp).

#include <string_view>

namespace rp {

enum class HelpId {
    DigitCount = 1,  // the digit count (main window and settings dialog)
    StartButton,
    CheckButton,
    ClearButton,
    ResultsButton,
    DefaultsButton,
    ShowRemainingDigits,
    ShowRemainingTime,
    Accuracy,  // the accuracy gauge
    AnsweredCount,
    CorrectCount,
    WrongCount,
    ProblemDisplay,  // the string's display
    SeriesModeIndicator,
    ReverseModeIndicator,
    DisplayTime,  // the display time (main window and settings dialog)
    CharModeIndicator,
    AnswerBox,
    SeriesBox,   // the settings dialog's series check box
    ReverseBox,  // the settings dialog's reverse check box
    DigitsOption,
    LettersOption,
    MixedOption,
    SeriesLength,
    ReporterName,
    ReporterMail,
    ReporterOpinion,  // the reporter's opinion
    DesignChoice,     // the design choices
    SupportInfo,
    VersionCheck,
    // The training journal window.
    JournalStatus,
    JournalRecording,
    JournalClear,
    JournalExport,
    JournalExportRange,
    JournalClose,
    JournalTabs,
    JournalProgress,
    JournalSerialPosition,
    JournalSerialMode,
    JournalSerialDigits,
    JournalSerialDirection,
    JournalDisplayTime,
    JournalLatest,
};
inline constexpr int kHelpIdCount = 44;

// Returns the exact text of an explanation (UTF-8).
[[nodiscard]] std::string_view helpText(HelpId id);

// The maker line that the About window's maker box writes into the help window.
[[nodiscard]] std::string_view makerHelpLine();

}  // namespace rp
