#pragma once

// Object names of the window shown when the version check failed (VersionCheckFailedWindow).

namespace rp::names::version_check_failed_window {

inline constexpr char kWindow[] = "Form11";

inline constexpr char kExplanation[] = "Label1";
inline constexpr char kShowSiteButton[] = "Command1";

}  // namespace rp::names::version_check_failed_window
