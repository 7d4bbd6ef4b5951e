/*
 * Compile-time identity of the program, with the version as three numbers and as two texts; the
 * installed version code is the parts 2, 81 and 1000 written together.
 */
#pragma once

#include <string_view>

namespace rp {

inline constexpr std::string_view kProgramTitle = "Zentravo 2.81j";
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 81;
inline constexpr int kVersionRevision = 1000;
inline constexpr std::string_view kVersionText = "Version 2.81.1000";
inline constexpr std::string_view kInstalledVersionCode = "2811000";

}  // namespace rp
