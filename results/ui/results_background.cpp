/*
 * Paints the results window's background entirely in code: a vertical dark-blue gradient, two soft
 * circles, and the maker's name. resultsBackgroundPicture fills a pixmap of the requested size,
 * adds the circles through paleCircle, and draws the name last so it lies above everything else.
 */
#include "results/ui/results_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "results/ui/form3_texts.h"
#include "shell/ui/classic_controls.h"
#include "shell/ui/fonts.h"

namespace rp {

namespace {

// Each circle is a radial fade from translucent blue at the centre to fully transparent at the
// rim. A faint ring is drawn on top at 92% of the radius.
void paleCircle(QPainter& painter, QPointF centre, double radius) {
    QRadialGradient shade(centre, radius);
    shade.setColorAt(0.0, QColor(120, 150, 220, 46));
    shade.setColorAt(0.85, QColor(120, 150, 220, 30));
    shade.setColorAt(1.0, QColor(120, 150, 220, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(170, 190, 240, 60), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 0.92, radius * 0.92);
}

}  // namespace

QPixmap resultsBackgroundPicture(QSize size) {
    // A new pixmap's contents are undefined. The full-rectangle gradient fill below covers every
    // pixel before anything translucent is drawn over it.
    QPixmap picture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(10, 24, 84));
    sky.setColorAt(1.0, QColor(2, 6, 34));
    painter.fillRect(picture.rect(), sky);

    // Positions follow the size, and both radii use the height. In a 400×300 picture the first
    // circle sits at (320, 66) with radius 90.
    paleCircle(painter, QPointF(size.width() * 0.80, size.height() * 0.22), size.height() * 0.30);
    paleCircle(painter, QPointF(size.width() * 0.18, size.height() * 0.78), size.height() * 0.22);

    QFont maker = fonts::heavy(16);
    painter.setFont(maker);
    painter.setPen(QColor(255, 255, 255, 210));
    // The text rectangle stops 14 pixels short of the right edge and 54 short of the bottom.
    // Right-bottom alignment therefore sets the name that far in from the corner.
    const QRect corner(0, 0, size.width() - 14, size.height() - 54);
    painter.drawText(corner, Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(form3::kMakerName));
    return picture;
}

}  // namespace rp
