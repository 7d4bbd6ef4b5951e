/*
 * Paints the settings window's background into a pixmap of the given size: a slanted teal
 * gradient, a translucent radial glow toward the upper right, then stars placed by a pseudo-random
 * sequence. The sequence starts from the same state on every call, so the same size always gives
 * the same picture.
 */
#include "settings/ui/star_field.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdint>

namespace rp {

namespace {

// A small fixed sequence, so the sky looks the same at every opening.
class StarSequence {
public:
    [[nodiscard]] double next() {
        // One 64-bit linear congruential step; unsigned overflow wraps modulo 2^64 by the language
        // rules.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2^53 give a double in [0, 1) that a double holds exactly.
        return static_cast<double>(state_ >> 11U) / static_cast<double>(1ULL << 53U);
    }

private:
    std::uint64_t state_ = 0x5EEDF00DULL;
};

}  // namespace

QPixmap starFieldPicture(QSize size) {
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, size.width() * 0.3, size.height());
    sky.setColorAt(0.0, QColor(0, 52, 60));
    sky.setColorAt(0.55, QColor(0, 34, 42));
    sky.setColorAt(1.0, QColor(0, 18, 26));
    painter.fillRect(picture.rect(), sky);

    // A faint glow of the milky way across the upper right.
    QRadialGradient glow(size.width() * 0.75, size.height() * 0.2, size.width() * 0.6);
    glow.setColorAt(0.0, QColor(60, 140, 150, 70));
    glow.setColorAt(1.0, QColor(60, 140, 150, 0));
    painter.fillRect(picture.rect(), glow);

    StarSequence random;
    // One star per 180 square pixels: 540 x 360 gives 194400 / 180 = 1080 stars.
    const int stars = size.width() * size.height() / 180;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < stars; ++i) {
        const double x = random.next() * size.width();
        const double y = random.next() * size.height();
        const double brightness = random.next();
        // Brighter stars are larger: above 0.97 the radius is 1.4, above 0.8 it is 0.9, otherwise
        // 0.5.
        const double radius = brightness > 0.97 ? 1.4 : (brightness > 0.8 ? 0.9 : 0.5);
        // Alpha runs from 90 at brightness 0 up to 255 at brightness 1.
        const int alpha = 90 + static_cast<int>(brightness * 165);
        painter.setBrush(QColor(200, 240, 245, alpha));
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
    return picture;
}

}  // namespace rp
