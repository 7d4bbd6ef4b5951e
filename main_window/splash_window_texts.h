#pragma once

// Every fixed text of the splash window; the program's name and version come from
// platform/program_identity.h.

#include <string_view>

namespace rp::texts::splash_window {

inline constexpr std::string_view kCompanyProduct = "Veltrane";
// This build runs on Linux desktops.
inline constexpr std::string_view kPlatform = "for Linux";
inline constexpr std::string_view kCompany = "Group :   Veltrane";
// Accessible names of the pictures.
inline constexpr std::string_view kLogoName = "logo";
inline constexpr std::string_view kBannerName = "banner";

}  // namespace rp::texts::splash_window
