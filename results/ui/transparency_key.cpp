#include "results/ui/transparency_key.h"

namespace rp {

QBitmap transparencyMask(const QImage& picture, QSize logicalSize, QRgb key) {
    QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    if (opaque.size() != logicalSize) {
        opaque = opaque.scaled(logicalSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The bits of a widget mask mark what stays visible: every pixel but the key colour.
    return QBitmap::fromImage(opaque.createMaskFromColor(key | 0xFF000000U, Qt::MaskInColor));
}

}  // namespace rp
