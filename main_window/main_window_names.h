#pragma once

// The object names of the main window's controls and menu items. Tests, screen readers and the
// help texts know the controls by these names; the builder sets them and everything that looks a
// control up by name uses these constants.

namespace rp::names::main_window {

inline constexpr char kWindow[] = "Form1";
inline constexpr char kClient[] = "client";

// The background pictures, from the bottom layer up.
inline constexpr const char* kBackgrounds[] = {"Image1", "Image2", "Image3", "Image4"};

// Settings area
inline constexpr char kSettingsFrame[] = "Shape1";
inline constexpr char kSettingsTitle[] = "Label7";
inline constexpr char kDigitCountCaption[] = "Label1_0";
inline constexpr char kDigitCountBox[] = "Combo1";
inline constexpr char kDisplayTimeCaption[] = "Label43_1";
inline constexpr char kDisplayTimeBox[] = "Text2";
inline constexpr char kShowRemainingDigitsBox[] = "Check1";
inline constexpr char kShowRemainingTimeBox[] = "Check2";

// Mode indicators (a click changes the mode)
inline constexpr char kCharModeIndicator[] = "Label8";
inline constexpr char kSeriesModeIndicator[] = "Label38";
inline constexpr char kReverseModeIndicator[] = "Label41";

// Verdict and marks
inline constexpr char kVerdict[] = "Label6";
inline constexpr char kWrongMark[] = "Label17";
inline constexpr char kCorrectMark[] = "Shape5";

// The string to remember and the answer
inline constexpr char kProblemDisplay[] = "Label2";
inline constexpr char kAnswerFrame[] = "Shape4";
inline constexpr char kAnswerBox[] = "Text3";

// Buttons. The start, check and inert buttons share one place; the inert one is never shown and
// is the default button while the string is on screen, so Enter does nothing then.
inline constexpr char kStartButton[] = "Command1";
inline constexpr char kCheckButton[] = "Command2";
inline constexpr char kInertButton[] = "Command6";
inline constexpr char kDefaultsButton[] = "Command5";
inline constexpr char kClearButton[] = "Command3";
inline constexpr char kResultsButton[] = "Command4";

// Score, elapsed time, series
inline constexpr char kScoreCaption[] = "Label1_2";
inline constexpr char kScore[] = "Label18";
inline constexpr char kElapsedCaption[] = "Label1_3";
inline constexpr char kElapsedTime[] = "Label20";
inline constexpr char kRemainingProblemsCaption[] = "Label1_4";
inline constexpr char kRemainingProblems[] = "Label32";
inline constexpr char kPauseNotice[] = "Label37";
inline constexpr char kCountdown[] = "Label28";

// Counters
inline constexpr char kCorrectCaption[] = "Label3";
inline constexpr char kWrongCaption[] = "Label4";
inline constexpr char kAnsweredCaption[] = "Label19";
inline constexpr char kCorrectCount[] = "Text4";
inline constexpr char kWrongCount[] = "Text5";
inline constexpr char kAnsweredCount[] = "Text6";

// Accuracy gauge: the scale's marks from 0 % to 100 %, its lines from left to right as placed
// (0 %, 100 %, 50 %, 25 %, 75 %), the black track and the white bar in it.
inline constexpr const char* kScaleMarks[] = {"Label10", "Label11", "Label12", "Label13",
                                              "Label14"};
inline constexpr const char* kScaleLines[] = {"Line1", "Line2", "Line3", "Line4", "Line5"};
inline constexpr char kAccuracyTrack[] = "Shape2";
inline constexpr char kAccuracyBar[] = "Shape3";
inline constexpr char kAccuracyCaption[] = "Label15";
inline constexpr char kAccuracy[] = "Label16";

inline constexpr char kStatusLine[] = "Label9";

// Hidden state labels: outside the visible area, never shown; they hold the record's values as
// text for anything that reads the window by name.
inline constexpr char kAnswerKey[] = "Label5";
inline constexpr char kReversedKey[] = "Label42";
inline constexpr char kAnswerClosedFlag[] = "Label21";
inline constexpr char kDisplayCancelFlag[] = "Label22";
inline constexpr char kTimeHistory[] = "Label23";
inline constexpr char kLengthMismatchCount[] = "Label24";
inline constexpr char kDigitsProblemCount[] = "Label25";
inline constexpr char kLettersProblemCount[] = "Label26";
inline constexpr char kMixedProblemCount[] = "Label27";
inline constexpr char kRemainingDisplayTime[] = "Label29";
inline constexpr char kSeriesLength[] = "Label31";
inline constexpr char kSeriesRemaining[] = "Label33";
inline constexpr char kSeriesRunning[] = "Label34";
inline constexpr char kSeriesArmed[] = "Label35";
inline constexpr char kSeriesPauseTicks[] = "Label36";
inline constexpr char kSystemFolder[] = "Label39";
inline constexpr char kDesignNumber[] = "Label44";
inline constexpr const char* kHiddenStateLabels[] = {
    kAnswerKey,         kReversedKey,          kAnswerClosedFlag,   kDisplayCancelFlag,
    kTimeHistory,       kLengthMismatchCount,  kDigitsProblemCount, kLettersProblemCount,
    kMixedProblemCount, kRemainingDisplayTime, kSeriesLength,       kSeriesRemaining,
    kSeriesRunning,     kSeriesArmed,          kSeriesPauseTicks,   kSystemFolder,
    kDesignNumber};
// The hidden store of the last error report's body.
inline constexpr char kReportBody[] = "Text7";

// Menus (each name is also its menu action's), their items and separators
inline constexpr char kOperationMenu[] = "operation";
inline constexpr char kStartAction[] = "start";
inline constexpr char kJournalAction[] = "journal";
inline constexpr char kCloseAction[] = "close";

inline constexpr char kOptionsMenu[] = "optionsm";
inline constexpr char kAdvancedOptionsAction[] = "advaoptions";
inline constexpr char kDesignAction[] = "design";
inline constexpr char kDefaultsSeparator[] = "l1";
inline constexpr char kDefaultsAction[] = "default";
inline constexpr char kAllClearAction[] = "allclears";

inline constexpr char kHelpMenu[] = "help";
inline constexpr char kHelpWindowAction[] = "helpwindow";
inline constexpr char kAboutHelpAction[] = "abouthelp";
inline constexpr char kTutorialSeparator[] = "l";
inline constexpr char kTutorialAction[] = "ch";
inline constexpr char kErrorReportSeparator[] = "l4";
inline constexpr char kErrorReportAction[] = "error1";
inline constexpr char kSupportAction[] = "support";
inline constexpr char kVersionCheckSeparator[] = "l6";
inline constexpr char kVersionCheckAction[] = "version";
inline constexpr char kAboutSeparator[] = "l2";
inline constexpr char kAboutAction[] = "aboutzt";

}  // namespace rp::names::main_window
