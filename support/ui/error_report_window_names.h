#pragma once

// Object names of the report window (ErrorReportWindow) and its controls. Tests and screen
// readers find the controls by these names.

namespace rp::names::error_report_window {

inline constexpr char kWindow[] = "Form6";

// The red strip across the top and the locked box in it with the main window's caption.
inline constexpr char kHeaderStrip[] = "Picture1";
inline constexpr char kCaptionBox[] = "Text7";

inline constexpr char kIntro[] = "Label1";
inline constexpr char kSendingNotice[] = "Label12";  // over the intro while a report is sent

inline constexpr char kPersonalHeading[] = "Label8";
inline constexpr char kNameLabel[] = "Label2";
inline constexpr char kNameBox[] = "Text1";
inline constexpr char kMailLabel[] = "Label11";
inline constexpr char kMailBox[] = "Text11";
inline constexpr char kEvaluationLabel[] = "Label4";
inline constexpr char kEvaluationBox[] = "Text3";
inline constexpr char kKanaNotice[] = "Label13";

inline constexpr char kPcHeading[] = "Label7";
inline constexpr char kPcModelLabel[] = "Label3";
inline constexpr char kPcModelBox[] = "Text2";
inline constexpr char kCpuLabel[] = "Label6";
inline constexpr char kCpuBox[] = "Text5";
inline constexpr char kMemoryLabel[] = "Label9";
inline constexpr char kMemoryBox[] = "Text9";
inline constexpr char kOsLabel[] = "Label10";
inline constexpr char kOsBox[] = "Text10";

inline constexpr char kErrorLabel[] = "Label5";
inline constexpr char kErrorBox[] = "Text4";

inline constexpr char kSendButton[] = "Command1";
inline constexpr char kClearButton[] = "Command2";
inline constexpr char kCloseButton[] = "Command3";

}  // namespace rp::names::error_report_window
