#pragma once

// Object names of the support information window (SupportInfoWindow) and its controls.

namespace rp::names::support_info_window {

inline constexpr char kWindow[] = "Form9";

inline constexpr char kLogoMovie[] = "ShockwaveFlash1";  // the logo player (LogoMovieArea)

inline constexpr char kSiteLabel[] = "Label1";
inline constexpr char kSiteBox[] = "Text1";
inline constexpr char kShowSiteButton[] = "Command1";
inline constexpr char kMailLabel[] = "Label2";
inline constexpr char kMailBox[] = "Text2";
inline constexpr char kSendMailButton[] = "Command2";

}  // namespace rp::names::support_info_window
