/*
 * Builds the program's QFonts from a family and a size in points. The points are turned into a
 * pixel size at a fixed 96 dpi, so text keeps its proportion to controls placed in twips.
 * fittedFont shrinks a copy of a font until a caption fits, and warmGlyphs draws into a throwaway
 * image.
 */
#include "widgets/fonts.h"

#include <QFontMetrics>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <cmath>

namespace rp::fonts {
namespace {

QFont make(const char* family, double points, QFont::Weight weight) {
    QFont font(QString::fromLatin1(family));
    // For example, 9 points becomes round(9 x 96 / 72) = 12 pixels.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setWeight(weight);
    return font;
}

}  // namespace

QFont gothic(double points, bool bold) {
    return make(kGothic, points, bold ? QFont::Bold : QFont::Normal);
}

QFont pop(double points) { return make(kPop, points, QFont::Normal); }

QFont sans(double points, bool bold) {
    return make(kSans, points, bold ? QFont::Bold : QFont::Normal);
}

QFont heavy(double points) { return make(kSans, points, QFont::Bold); }

void applyApplicationLook(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(gothic(9));
}

void warmGlyphs(const QFont& font, const QString& text) {
    // The 8 x 8 image is never read; only the drawing of the text matters.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(0, 6, text);
}

QFont fittedFont(QFont font, const QString& caption, int width) {
    // One pixel is kept free: in a 100-pixel box, a caption must be at most 99 pixels wide.
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(caption) <= width - 1; };
    // A pixel-sized font shrinks one pixel at a time down to 8, and a point-sized one a quarter
    // point at a time down to 6. If even the floor does not fit, the floor size is returned, and a
    // font already below the floor comes back unchanged.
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

}  // namespace rp::fonts
