#pragma once

// The results window's transparency key: every pixel of pure red is see-through. A window mask
// does this without a compositor.

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QSize>

namespace rp {

inline constexpr QRgb kTransparencyKey = 0xFFFF0000;  // (255, 0, 0)

// Returns a mask of `logicalSize` that is set (visible) everywhere except on the pixels of
// `picture` that have exactly the colour `key`. A picture taken at a higher device pixel ratio
// is brought to the logical size first.
[[nodiscard]] QBitmap transparencyMask(const QImage& picture, QSize logicalSize,
                                       QRgb key = kTransparencyKey);

}  // namespace rp
