/*
 * Shrinks a font one step at a time until the caption fits.
 */
#include "shell/ui/about_fonts.h"

#include <QFontMetrics>

namespace rp {

QFont fittedFont(QFont font, const QString& caption, int width) {
    // Fitting means at most width - 1 pixels: a width of 100 accepts an advance of 99.
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(caption) <= width - 1; };
    // Pixel-sized fonts shrink by whole pixels down to 8 and point-sized ones by quarter points
    // down to 6; at those floors the loop stops even if the caption is still too wide.
    if (font.pixelSize() > 0) {
        while (font.pixelSize() > 8 && !fits()) {
            font.setPixelSize(font.pixelSize() - 1);
        }
    } else {
        while (font.pointSizeF() > 6.0 && !fits()) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
        }
    }
    return font;
}

}  // namespace rp
