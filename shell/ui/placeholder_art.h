#pragma once

// Stand-ins for the artwork (backgrounds, icon, logo banner) until the pictures are installed.

#include <QIcon>
#include <QPixmap>

namespace rp::art {

// A dark-blue gradient of the main window's client size.
[[nodiscard]] QPixmap background(QSize size);
// The program icon in 32 x 32 and 16 x 16.
[[nodiscard]] QIcon programIcon();
// The splash's logo banner, 324 x 71.
[[nodiscard]] QPixmap logoBanner();

}  // namespace rp::art
