#pragma once

// The object names of the help window and its text box.

namespace rp::names::help_window {

inline constexpr char kWindow[] = "Form4";
inline constexpr char kText[] = "Text1";

}  // namespace rp::names::help_window
