#pragma once

// The help window's fixed text: its caption, also the accessible name of its text box.

#include <string_view>

namespace rp::texts::help_window {

inline constexpr std::string_view kCaption = "ヘルプウィンドウ";

}  // namespace rp::texts::help_window
