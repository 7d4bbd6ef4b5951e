#include "about/about_colour_key.h"

#include <QBitmap>
#include <QWidget>

namespace rp {

QRegion colourKeyRegion(const QImage& image, QRgb key) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // A one-bit picture whose black (set) pixels are the ones that stay.
    QImage kept(rgb.size(), QImage::Format_MonoLSB);
    kept.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const QRgb opaqueKey = key | 0xff000000U;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            kept.setPixel(x, y, line[x] == opaqueKey ? 0U : 1U);
        }
    }
    return QRegion(QBitmap::fromImage(kept));
}

void applyColourKey(QWidget& window, QRgb key) {
    QImage image = window.grab().toImage();
    // The mask is in device-independent pixels; a high-density grab has more pixels than that.
    if (image.size() != window.size()) {
        image = image.scaled(window.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    window.setMask(colourKeyRegion(image, key));
}

}  // namespace rp
