#pragma once

// A colour key without a compositor: the pixels of a window drawn in exactly the key colour are
// cut out of the window's shape, so the desktop and the windows behind show through them.

#include <QImage>
#include <QRegion>

class QWidget;

namespace rp {

// Returns the region of the pixels that differ from the key; pixels of exactly the key colour
// are left out.
[[nodiscard]] QRegion colourKeyRegion(const QImage& image, QRgb key);

// Renders the window and sets its mask to the pixels that differ from the key.
void applyColourKey(QWidget& window, QRgb key);

}  // namespace rp
