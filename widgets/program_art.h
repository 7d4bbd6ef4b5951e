#pragma once

// The program's pictures, drawn at build time by tools/artwork into the resource library.

#include <QIcon>
#include <QPixmap>

namespace rp::art {

// The main window's own picture (640 x 480, seen with design 1).
[[nodiscard]] QPixmap windowPicture();
// Design picture 1..4 at the image controls' size (640 x 480): Image1 unscaled, the others
// stretched. REQUIRES: 1 <= number <= 4.
[[nodiscard]] QPixmap designImage(int number);
// The help window's picture, 320 x 240.
[[nodiscard]] QPixmap helpBackground();
// The program icon in every size drawn for it.
[[nodiscard]] QIcon programIcon();
// The icon the windows carry: the sizes a desktop shows for a window, 16 to 128 pixels.
[[nodiscard]] QIcon windowIcon();
// The splash's logo banner, 324 x 71.
[[nodiscard]] QPixmap logoBanner();

}  // namespace rp::art
