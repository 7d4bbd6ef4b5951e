#pragma once

// The object names of the results window and its controls. Tests and screen readers find the
// controls by them, so they never change; the constants say what each control is.

namespace rp::names::results_window {

inline constexpr char kWindow[] = "Form3";

// The figures: a caption and a disabled box each.
inline constexpr char kAnsweredCaption[] = "Label2";
inline constexpr char kAnsweredBox[] = "Text1";
inline constexpr char kCorrectCaption[] = "Label3";
inline constexpr char kCorrectBox[] = "Text2";
inline constexpr char kWrongCaption[] = "Label4";
inline constexpr char kWrongBox[] = "Text3";
inline constexpr char kLengthMismatchCaption[] = "Label8";
inline constexpr char kLengthMismatchBox[] = "Text5";
inline constexpr char kAverageTimeCaption[] = "Label5";
inline constexpr char kAverageTimeBox[] = "Text4";
inline constexpr char kScoreCaption[] = "Label9";
inline constexpr char kScoreBox[] = "Text6";

// The problems per input mode, in a box of lines under their heading.
inline constexpr char kPerModeHeading[] = "Label20";
inline constexpr char kDigitsCaption[] = "Label17";
inline constexpr char kDigitsBox[] = "Text7";
inline constexpr char kLettersCaption[] = "Label18";
inline constexpr char kLettersBox[] = "Text8";
inline constexpr char kMixedCaption[] = "Label19";
inline constexpr char kMixedBox[] = "Text9";
inline constexpr char kPerModeLeftLine[] = "Line6";
inline constexpr char kPerModeBottomLine[] = "Line7";
inline constexpr char kPerModeRightLine[] = "Line8";
inline constexpr char kPerModeTopLine[] = "Line9";

// The accuracy: a bar on a black track over a scale from 0 to 100 %.
inline constexpr char kAccuracyCaption[] = "Label6";
inline constexpr char kAccuracyTrack[] = "Shape2";
inline constexpr char kAccuracyBar[] = "Shape3";
inline constexpr char kAccuracyBarCaption[] = "Label15";
inline constexpr char kAccuracyText[] = "Label16";
inline constexpr char kScaleZeroMark[] = "Label10";
inline constexpr char kScaleQuarterMark[] = "Label11";
inline constexpr char kScaleHalfMark[] = "Label12";
inline constexpr char kScaleThreeQuartersMark[] = "Label13";
inline constexpr char kScaleFullMark[] = "Label14";
inline constexpr char kScaleZeroLine[] = "Line1";
inline constexpr char kScaleFullLine[] = "Line2";
inline constexpr char kScaleHalfLine[] = "Line3";
inline constexpr char kScaleQuarterLine[] = "Line4";
inline constexpr char kScaleThreeQuartersLine[] = "Line5";

// The rest of the page.
inline constexpr char kPageFrame[] = "Shape1";
inline constexpr char kRefreshStamp[] = "Label1";
inline constexpr char kCommentLine[] = "Text10";
inline constexpr char kPrintButton[] = "Command2";
inline constexpr char kCloseButton[] = "Command1";
inline constexpr char kPrintTitle[] = "Label21";  // the program title, shown only on the page
inline constexpr char kMakerNameBox[] = "Picture1";
inline constexpr char kMakerName[] = "Text11";

}  // namespace rp::names::results_window
