/*
 * Draws the program's artwork in code: a slanted blue gradient with a radial glow at the upper
 * right for the background, a rounded-square icon with a centred letter at two sizes, and a 324 x
 * 71 banner with left-aligned text over a horizontal gradient. Each function paints a new pixmap
 * from edge to edge, so nothing undefined remains in the result.
 */
#include "shell/ui/placeholder_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "shell/ui/fonts.h"

namespace rp::art {

QPixmap background(QSize size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    // The gradient axis runs from the top-left corner to 35% of the way along the bottom edge, so
    // the colour changes mostly downward with a slight slant.
    QLinearGradient gradient(0, 0, size.width() * 0.35, size.height());
    gradient.setColorAt(0.0, QColor(18, 40, 96));
    gradient.setColorAt(0.55, QColor(8, 18, 52));
    gradient.setColorAt(1.0, QColor(2, 6, 22));
    painter.fillRect(pixmap.rect(), gradient);
    QRadialGradient glow(QPointF(size.width() * 0.82, size.height() * 0.1), size.width() * 0.45);
    glow.setColorAt(0.0, QColor(70, 110, 200, 70));
    glow.setColorAt(1.0, QColor(70, 110, 200, 0));
    painter.fillRect(pixmap.rect(), glow);
    return pixmap;
}

namespace {

QPixmap iconImage(int side) {
    QPixmap pixmap(side, side);
    // A new QPixmap's content is undefined, so the corners outside the rounded rectangle need this
    // transparent fill.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 50, 140));
    // The half-pixel offset and the side shortened by one keep the antialiased edge inside the
    // pixmap; the corner radius is a sixth of the side, about 5.3 at 32.
    painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), side / 6.0, side / 6.0);
    painter.setPen(QColor(255, 220, 70));
    QFont font = fonts::heavy(1);
    // The letter size is five eighths of the side by integer division: 20 pixels at 32 and 10 at
    // 16.
    font.setPixelSize(side * 5 / 8);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z"));
    return pixmap;
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    // With both sizes present, Qt can choose the closer one for each use instead of scaling a
    // single image.
    icon.addPixmap(iconImage(32));
    icon.addPixmap(iconImage(16));
    return icon;
}

QPixmap logoBanner() {
    QPixmap pixmap(324, 71);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 324, 0);
    gradient.setColorAt(0.0, QColor(12, 30, 80));
    gradient.setColorAt(1.0, QColor(40, 90, 180));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(QColor(255, 255, 255));
    painter.setFont(fonts::sans(24, true));
    // The text starts 14 pixels from the left edge and is centred vertically.
    painter.drawText(pixmap.rect().adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Zentravo"));
    return pixmap;
}

}  // namespace rp::art
