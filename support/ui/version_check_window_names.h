#pragma once

// Object names of the version check window (VersionCheckWindow) and its controls.

namespace rp::names::version_check_window {

inline constexpr char kWindow[] = "Form10";

inline constexpr char kIntro[] = "Label1";
inline constexpr char kUpperLine[] = "Line1";
inline constexpr char kCheckLink[] = "Label2";  // the label a click on which runs the check
inline constexpr char kLowerLine[] = "Line2";

}  // namespace rp::names::version_check_window
