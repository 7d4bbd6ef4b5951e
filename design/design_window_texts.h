#pragma once

// The texts of the design window, in one place.

#include <array>
#include <string_view>

namespace rp::texts::design_window {

inline constexpr std::string_view kTitle = "背景デザイン変更";
// The caption of each design's option, design 1 first.
inline constexpr std::array<std::string_view, 5> kOptionCaptions = {
    " Default ", " Monotone1(初期設定)", " Monotone2", " Darkblue", " Fire"};
inline constexpr std::string_view kOk = "OK";

}  // namespace rp::texts::design_window
