#pragma once

// The object names of the design window and its controls. Tests and screen readers find the
// controls by these names, so they stay as they are.

#include <array>

namespace rp::names::design_window {

inline constexpr char kWindow[] = "Form8";
inline constexpr char kTitleLabel[] = "Label1";
inline constexpr char kDefaultOption[] = "Option1";
inline constexpr char kMonotoneOneOption[] = "Option2";
inline constexpr char kMonotoneTwoOption[] = "Option3";
inline constexpr char kDarkBlueOption[] = "Option4";
inline constexpr char kFireOption[] = "Option5";
inline constexpr char kOkButton[] = "Command1";

// The option of each design, design 1 first.
inline constexpr std::array<const char*, 5> kDesignOptions = {
    kDefaultOption, kMonotoneOneOption, kMonotoneTwoOption, kDarkBlueOption, kFireOption};

}  // namespace rp::names::design_window
