#pragma once

// Names of the program's pictures in the resource library recallpad_assets. The pictures are
// drawn at build time by tools/artwork.

#include <QIcon>

namespace rp::assets {

// Main-window backgrounds: the window's own picture and the four design images.
inline constexpr char kWindowPicture[] = ":/assets/design/window.jpg";  // 640 x 480
inline constexpr char kImage1[] = ":/assets/design/image1.jpg";         // 640 x 480, unscaled
inline constexpr char kImage2[] = ":/assets/design/image2.jpg";         // 600 x 400, stretched
inline constexpr char kImage3[] = ":/assets/design/image3.jpg";         // 600 x 400, stretched
inline constexpr char kImage4[] = ":/assets/design/image4.jpg";         // 600 x 400, stretched

// Window backgrounds, drawn from the top-left corner of the client area.
inline constexpr char kHelpBackground[] = ":/assets/help_background.jpg";          // 320 x 240
inline constexpr char kSettingsBackground[] = ":/assets/settings_background.jpg";  // 347 x 342
inline constexpr char kResultsBackground[] = ":/assets/results_background.jpg";    // 631 x 395
inline constexpr char kAboutBackground[] = ":/assets/about_background.jpg";        // 404 x 288

// The splash window's logo banner, 324 x 71; a PNG, read without a picture-format plugin.
inline constexpr char kSplashBanner[] = ":/assets/splash_banner.png";

// The program icon at one of 16, 22, 24, 32, 48, 64, 128, 256, 512 pixels:
// ":/assets/icons/recallpad-<size>.png".
inline constexpr char kIcon16[] = ":/assets/icons/recallpad-16.png";
inline constexpr char kIcon32[] = ":/assets/icons/recallpad-32.png";
inline constexpr char kIcon256[] = ":/assets/icons/recallpad-256.png";

// Returns the program icon with every size drawn for it.
[[nodiscard]] QIcon programIcon();

}  // namespace rp::assets
