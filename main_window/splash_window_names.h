#pragma once

// The object names of the splash window and its controls.

namespace rp::names::splash_window {

inline constexpr char kWindow[] = "frmSplash";
inline constexpr char kFrame[] = "Frame1";
inline constexpr char kCompanyProduct[] = "lblCompanyProduct";
inline constexpr char kProductName[] = "lblProductName";
inline constexpr char kPlatform[] = "lblPlatform";
inline constexpr char kVersion[] = "lblVersion";
inline constexpr char kCompany[] = "lblCompany";
inline constexpr char kLogo[] = "imgLogo";
inline constexpr char kBanner[] = "Image1";

}  // namespace rp::names::splash_window
