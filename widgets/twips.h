#pragma once

#include <QRect>
#include <cmath>

namespace rp {

// Window positions are designed in twips: 15 twips make one pixel at 96 dpi. Qt scales the
// device-independent pixels returned here on high-dpi screens.
inline constexpr int kTwipsPerPixel = 15;

[[nodiscard]] inline int twipsToPx(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

[[nodiscard]] inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

}  // namespace rp
