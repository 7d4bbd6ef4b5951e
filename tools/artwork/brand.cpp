// The maker's mark, the splash banner and the program icon.

#include "brand.h"

#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

// The face is sized in pixels, so it follows the painter's scale, and the families are tried in
// order. Hinting is off so outlines are not snapped to the pixel grid, which keeps letter shapes
// consistent under the scaled transforms used below.
QFont brandFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Noto Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Same construction for the Japanese text, with the default hinting.
QFont japaneseFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

namespace {

// An eight-point star built from eight vertices 45° apart, starting straight up at −π/2 because y
// grows downward. Even vertices sit at the full radius and odd ones at radius × waist. With radius
// 15 and waist 0.24, the tips lie 15 from the centre and the notches 3.6.
QPainterPath sparkPath(QPointF centre, double radius, double waist) {
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4.0 - 3.14159265358979 / 2.0;
        const double r = (i % 2 == 0) ? radius : radius * waist;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0) {
            path.moveTo(pt);
        } else {
            path.lineTo(pt);
        }
    }
    path.closeSubpath();
    return path;
}

// The glow is kept inside glowClip when one is given (the icon's tile).
void drawSpark(QPainter& p, QPointF centre, double radius, const QPainterPath& glowClip = {}) {
    // The glow disc reaches 1.6 times the star's radius and fades to fully transparent at its
    // edge. It is painted first so the star body covers its middle.
    QRadialGradient glow(centre, radius * 1.6);
    glow.setColorAt(0.0, QColor(255, 220, 90, 150));
    glow.setColorAt(1.0, QColor(255, 160, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    if (!glowClip.isEmpty()) {
        // The save/restore limits the clip to the glow. Without it the star body would be clipped
        // too and the caller would inherit the clip.
        p.save();
        p.setClipPath(glowClip);
    }
    p.drawEllipse(centre, radius * 1.6, radius * 1.6);
    if (!glowClip.isEmpty()) {
        p.restore();
    }
    QRadialGradient body(centre, radius);
    body.setColorAt(0.0, QColor(255, 255, 236));
    body.setColorAt(0.35, QColor(255, 224, 70));
    body.setColorAt(1.0, QColor(255, 140, 10));
    p.setBrush(body);
    // The waist is fixed here, so every spark has the same slender shape.
    p.drawPath(sparkPath(centre, radius, 0.24));
}

}  // namespace

void drawMakerMark(QPainter& p, const QRectF& box) {
    // The mark is drawn on a 100 × 100 grid that translate and scale map onto box, so a non-square
    // box stretches it. The restore hands back the caller's transform, pen and brush.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    // Gradient coordinates are in grid units, running from y 10 to 95: lighter at the top of the
    // V, darker at its point.
    QLinearGradient ink(0, 10, 0, 95);
    ink.setColorAt(0.0, QColor(40, 110, 220));
    ink.setColorAt(1.0, QColor(12, 36, 120));
    // A single outline: two arms from y 18 whose inner edges meet at (50, 70), and a flat foot
    // from x 42 to 58 at y 92.
    QPainterPath v;
    v.moveTo(8, 18);
    v.lineTo(30, 18);
    v.lineTo(50, 70);
    v.lineTo(70, 18);
    v.lineTo(84, 18);
    v.lineTo(58, 92);
    v.lineTo(42, 92);
    v.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(v);
    // The light inner stroke of the left arm.
    QPainterPath arm;
    arm.moveTo(17, 18);
    arm.lineTo(25, 18);
    arm.lineTo(47, 80);
    arm.lineTo(44, 86);
    arm.closeSubpath();
    p.setBrush(QColor(150, 210, 255, 200));
    p.drawPath(arm);
    // No clip is passed, so this glow, 24 units around (84, 14), reaches past the grid's right and
    // top edges and can spill outside box.
    drawSpark(p, QPointF(84, 14), 15);
    p.restore();
}

void drawMakerLogo(QPainter& p, const QRectF& box) {
    // Everything is sized from the box height h. With h = 40 the mark fills 40 × 40 at the left,
    // the name starts 44.8 to the right in a 24 px face (24.8 truncated by the cast), and the
    // tagline uses an 8 px face.
    const double h = box.height();
    drawMakerMark(p, QRectF(box.left(), box.top(), h, h));
    p.save();
    QFont name = brandFont(static_cast<int>(h * 0.62), QFont::Black);
    name.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.02);
    p.setFont(name);
    p.setPen(QColor(14, 30, 92));
    // The name box is raised by 0.06h and is 0.72h tall. The tagline box begins at 0.66h, so the
    // two boxes overlap slightly, and it starts 0.04h further right than the name.
    const QRectF nameBox(box.left() + h * 1.12, box.top() - h * 0.06, box.width() - h * 1.12,
                         h * 0.72);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veltrane"));
    QFont line = brandFont(static_cast<int>(h * 0.22), QFont::Bold);
    line.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.07);
    p.setFont(line);
    p.setPen(QColor(120, 92, 60));
    const QRectF lineBox(box.left() + h * 1.16, box.top() + h * 0.66, box.width() - h * 1.16,
                         h * 0.3);
    p.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SOFTWARE  GROUP"));
    p.restore();
}

QImage splashBanner() {
    // The ramp darkens across x, with faint fbm clouds. The streak is a Gaussian band about the
    // line y = 16 + 0.08x: centred on row 16 at x = 0 and row 40 at x = 300, and at 37% strength 7
    // px off that line.
    const std::uint64_t seed = 0x5b1a;
    QImage image = shade(324, 71, seed, [&](double x, double y) {
        const double t = clamp01(x / 324.0);
        Rgb c = ramp(
            {{0.0, rgb255(6, 18, 70)}, {0.6, rgb255(10, 40, 120)}, {1.0, rgb255(4, 70, 110)}}, t);
        c = c + rgb255(4, 8, 18) * fbm(x / 50.0, y / 50.0, seed, 3);
        const double streak = std::exp(-std::pow((y - 16.0 - x * 0.08) / 7.0, 2.0));
        return screen(c, rgb255(120, 210, 255) * (0.22 * streak));
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Flash cards, fading as they leave: the string you have to catch.
    const char* digits[] = {"3", "8", "5"};
    // Three cards 30 px apart, turned −8°, −2° and +4°, with alpha 255, 185 and 115 for both card
    // and digit.
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(24 + i * 30, 36);
        p.rotate(-8.0 + i * 6.0);
        const int alpha = 255 - i * 70;
        p.setPen(Qt::NoPen);
        // The shadow rectangle is the card moved 1 px right and 2 px down, and it is drawn first
        // so the card covers most of it.
        p.setBrush(QColor(0, 0, 20, 60));
        p.drawRoundedRect(QRectF(-12, -17, 26, 36), 4, 4);
        p.setBrush(QColor(250, 252, 255, alpha));
        p.drawRoundedRect(QRectF(-13, -19, 26, 36), 4, 4);
        p.setFont(brandFont(26, QFont::Black));
        p.setPen(QColor(12, 36, 120, alpha));
        p.drawText(QRectF(-13, -19, 26, 36), Qt::AlignCenter, QString::fromLatin1(digits[i]));
        p.restore();
    }
    drawSpark(p, QPointF(38, 15), 9);
    p.setFont(japaneseFont(17, QFont::Bold));
    p.setPen(QColor(255, 255, 255));
    // The text box runs from x 112 to 318, inside the banner's 324 px width.
    p.drawText(QRectF(112, 10, 206, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("右脳・記憶力トレーニング"));
    p.setPen(QPen(QColor(140, 220, 255, 160), 1.0));
    // At y 42.5 a one-pixel line covers a single pixel row fully instead of two rows at half
    // strength.
    p.drawLine(QPointF(113, 42.5), QPointF(316, 42.5));
    QFont small = brandFont(10, QFont::Bold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    p.setFont(small);
    p.setPen(QColor(150, 220, 255));
    p.drawText(QRectF(113, 46, 206, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("FLASH  MEMORY  TRAINING"));
    return image;
}

QImage programIcon(int size) {
    // The transparent fill leaves the corners outside the rounded tile empty in the icon.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Everything is laid out on a 256 grid. At size 16 the scale is 0.0625, so the 10-unit margin
    // would be under a pixel.
    p.scale(size / 256.0, size / 256.0);
    // At 24 px and below the tile fills the whole canvas, the card is larger, upright and carries
    // a bigger digit, and the rim and motion strokes are left out.
    const bool tiny = size <= 24;
    // Tile.
    const QRectF tile = tiny ? QRectF(0, 0, 256, 256) : QRectF(10, 10, 236, 236);
    QLinearGradient bg(0, tile.top(), 0, tile.bottom());
    bg.setColorAt(0.0, QColor(44, 98, 230));
    bg.setColorAt(1.0, QColor(10, 28, 104));
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, tiny ? 40 : 50, tiny ? 40 : 50);
    p.setPen(Qt::NoPen);
    p.fillPath(tilePath, bg);
    if (!tiny) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 60), 4));
        // Inset by 4 with radius 46, the rim follows the tile's 50-unit corners at a constant
        // distance.
        p.drawRoundedRect(tile.adjusted(4, 4, -4, -4), 46, 46);
    }
    // The flash card with its digit.
    p.save();
    p.translate(tiny ? 112 : 114, tiny ? 146 : 142);
    p.rotate(tiny ? 0.0 : -9.0);
    const QRectF card = tiny ? QRectF(-76, -98, 152, 196) : QRectF(-64, -84, 128, 168);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 30, 90));
    // The shadow is the card moved 6 right and 8 down, painted before the card itself.
    p.drawRoundedRect(card.translated(6, 8), 16, 16);
    p.setBrush(QColor(252, 253, 255));
    p.drawRoundedRect(card, 16, 16);
    p.setFont(brandFont(tiny ? 190 : 150, QFont::Black));
    p.setPen(QColor(12, 34, 120));
    // The text box is shifted 4 units down (6 when tiny).
    p.drawText(card.adjusted(0, tiny ? 6 : 4, 0, 0), Qt::AlignCenter, QStringLiteral("7"));
    p.restore();
    // Motion strokes: the card has just flashed up.
    if (!tiny) {
        p.setPen(QPen(QColor(160, 220, 255, 200), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 108), QPointF(40, 108));
        p.drawLine(QPointF(22, 140), QPointF(40, 140));
        p.drawLine(QPointF(28, 172), QPointF(40, 172));
    }
    // The tile path clips the glow: at (192, 64) with radius 52, the glow reaches 83 units out,
    // past the tile's right and top edges into the transparent corners.
    drawSpark(p, tiny ? QPointF(200, 56) : QPointF(192, 64), tiny ? 60 : 52, tilePath);
    return image;
}

QImage tutorialFigure(int width, int height, const QString& caption) {
    // The stone picture is scaled just enough to cover both sides, keeping its aspect, and then
    // the top-left width × height is kept. For 634 × 342, the factor max(634/640, 342/480) ≈ 0.99
    // gives 634 × 475, and the top 342 rows remain. RGB32 makes the result opaque.
    QImage image =
        stonePicture()
            .scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
            .copy(0, 0, width, height)
            .convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A dark veil at alpha 150 mutes the stone so the white text reads on it.
    p.fillRect(image.rect(), QColor(0, 0, 20, 150));
    p.setPen(QPen(QColor(255, 255, 255, 170), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, width - 12, height - 12));
    p.setPen(QColor(255, 255, 255));
    p.setFont(japaneseFont(20, QFont::Bold));
    // The caption sits in a band just above the middle, and the fixed note in a band just below.
    p.drawText(QRectF(0, height / 2.0 - 34, width, 32), Qt::AlignCenter, caption);
    p.setFont(japaneseFont(13, QFont::Normal));
    p.setPen(QColor(200, 220, 255));
    p.drawText(QRectF(0, height / 2.0 + 4, width, 24), Qt::AlignCenter,
               QStringLiteral("（画面写真は準備中です）"));
    return image;
}

}  // namespace art
