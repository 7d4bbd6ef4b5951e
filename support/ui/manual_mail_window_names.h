#pragma once

// Object names of the manual-mail window (ManualMailWindow) and its controls.

namespace rp::names::manual_mail_window {

inline constexpr char kWindow[] = "Form7";

inline constexpr char kIntro[] = "Label3";
inline constexpr char kSubjectLabel[] = "Label1";
inline constexpr char kSubjectBox[] = "Text2";
inline constexpr char kAddressLabel[] = "Label9";
inline constexpr char kAddressBox[] = "Text9";
inline constexpr char kBodyLabel[] = "Label2";
inline constexpr char kBodyBox[] = "Text1";
inline constexpr char kCloseButton[] = "Command1";

}  // namespace rp::names::manual_mail_window
