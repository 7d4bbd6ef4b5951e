// Backgrounds of the secondary windows: help window, detailed settings, results and About.

#include "brand.h"
#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// A cool navy gradient running from the upper left (lighter) to the lower right.
Rgb navy(double x, double y, double w, double h, std::uint64_t seed) {
    // t grows across the picture and twice as fast downwards as sideways, so the top-left corner
    // gets t = 0 (the lightest stop) and the centre gets 0.175 + 0.375 = 0.55, just past the
    // middle stop. The bottom-right sum of 1.1 passes through clamp01 before it reaches the ramp.
    const double t = clamp01((x / w) * 0.35 + (y / h) * 0.75);
    Rgb c =
        ramp({{0.0, rgb255(22, 48, 128)}, {0.5, rgb255(9, 24, 84)}, {1.0, rgb255(2, 7, 34)}}, t);
    // fbm is about [-1, 1], so this adds a faint tint of up to roughly (3, 6, 16) out of 255, most
    // of it in blue. The tint moves up or down in patches about 140 px across.
    return c + rgb255(3, 6, 16) * fbm(x / 140.0, y / 140.0, seed, 4);
}

// The fill is nearly clear at the centre and brightest at the rim, and the outline is twice as
// opaque as the rim. With alpha 32 the centre is 6, 90% of the radius is 16, the rim is 32 and the
// pen is 64; the integer division drops remainders.
void paleCircle(QPainter& p, QPointF centre, double radius, int alpha) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, QColor(210, 230, 255, alpha / 5));
    g.setColorAt(0.9, QColor(210, 230, 255, alpha / 2));
    g.setColorAt(1.0, QColor(225, 240, 255, alpha));
    p.setBrush(g);
    p.setPen(QPen(QColor(225, 240, 255, alpha * 2), 1.3));
    p.drawEllipse(centre, radius, radius);
}

}  // namespace

QImage helpPicture() {
    // d is an elliptical distance from the centre (160, 120), scaled by 200 across and 150 down.
    // At the centre v ≈ 0.93. At a corner d = hypot(0.8, 0.8) ≈ 1.13, which lies past the end of
    // the smoothstep range, so the edge shows the darkest grey.
    const std::uint64_t seed = 0x4e1b;
    return shade(320, 240, seed, [&](double x, double y) {
        const double d = std::hypot((x - 160.0) / 200.0, (y - 120.0) / 150.0);
        const double v =
            0.93 - 0.50 * smoothstep(0.0, 1.0, d) + 0.012 * fbm(x / 40.0, y / 40.0, seed, 3);
        return Rgb{v, v, v * 1.01};
    });
}

QImage starFieldPicture() {
    const std::uint64_t seed = 0x57a2;
    const double w = 347.0;
    const double h = 342.0;
    QImage image = shade(347, 342, seed, [&](double x, double y) {
        const double t = clamp01((x / w) * 0.4 + (y / h) * 0.7);
        Rgb c = ramp(
            {{0.0, rgb255(0, 70, 78)}, {0.55, rgb255(0, 40, 48)}, {1.0, rgb255(0, 16, 22)}}, t);
        // Cubing keeps the nebula faint except where fbm is high. fbm = 0 gives 0.5³ = 0.125, and
        // fbm ≥ 0.625 gives the full 1.
        const double nebula =
            std::pow(clamp01(0.5 + 0.8 * fbm(x / 120.0, y / 120.0, seed, 5)), 3.0);
        c = screen(c, rgb255(40, 150, 150) * (0.28 * nebula));
        // The hash works per whole pixel, so a speck covers one pixel cell. Only values above
        // 0.994 light up, and their strength rises linearly from 0 to 0.35. For example, dust
        // 0.997 gives 0.35 × 0.5 = 0.175.
        const double dust =
            hash01(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), seed + 1);
        if (dust > 0.994) {
            c = screen(c, rgb255(150, 220, 220) * (0.35 * (dust - 0.994) / 0.006));
        }
        return c;
    });
    // seed + 2 keeps the placement stream apart from the seed and seed + 1 used by the shading.
    // Every star takes its numbers from this one stream in a fixed order, so adding or reordering
    // a call moves all later stars.
    Sequence rng(seed + 2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(rng.range(0, w), rng.range(0, h));
        // The cube makes small dots the common case. The size lies in [0.45, 2.05), and next() =
        // 0.5 gives 0.65.
        const double size = std::pow(rng.next(), 3.0) * 1.6 + 0.45;
        const int alpha = static_cast<int>(90 + 165 * rng.next());
        const bool warm = rng.next() < 0.15;
        p.setBrush(warm ? QColor(255, 236, 200, alpha) : QColor(220, 250, 255, alpha));
        p.drawEllipse(at, size, size);
    }
    // A few bright stars with a glow and four thin rays.
    for (int i = 0; i < 9; ++i) {
        // The 8 px margin keeps each glow centre away from the picture's edge.
        const QPointF at(rng.range(8, w - 8), rng.range(8, h - 8));
        const double r = rng.range(5.0, 11.0);
        QRadialGradient g(at, r);
        g.setColorAt(0.0, QColor(255, 255, 255, 230));
        g.setColorAt(0.25, QColor(190, 250, 255, 120));
        g.setColorAt(1.0, QColor(120, 230, 240, 0));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
        // Each bright star gets a horizontal ray (k = 0) and a vertical ray (k = 1). Each ray
        // reaches 2.2 r on both sides and fades to clear at its ends.
        const double ray = r * 2.2;
        for (int k = 0; k < 2; ++k) {
            QLinearGradient lg(at - (k == 0 ? QPointF(ray, 0) : QPointF(0, ray)),
                               at + (k == 0 ? QPointF(ray, 0) : QPointF(0, ray)));
            lg.setColorAt(0.0, QColor(200, 250, 255, 0));
            lg.setColorAt(0.5, QColor(230, 255, 255, 190));
            lg.setColorAt(1.0, QColor(200, 250, 255, 0));
            p.setPen(QPen(QBrush(lg), 0.8));
            p.drawLine(at - (k == 0 ? QPointF(ray, 0) : QPointF(0, ray)),
                       at + (k == 0 ? QPointF(ray, 0) : QPointF(0, ray)));
            // The pen goes back to NoPen so the next glow ellipse is drawn without a ray-coloured
            // outline.
            p.setPen(Qt::NoPen);
        }
    }
    return image;
}

QImage resultsPicture() {
    // The navy ground is shaded first, and the circles and text are then painted over the same
    // image.
    const std::uint64_t seed = 0x4e5;
    QImage image =
        shade(631, 395, seed, [&](double x, double y) { return navy(x, y, 631, 395, seed); });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Both circles run past the picture's edge: 512 + 150 > 631 on the right, and 318 + 118 > 395
    // at the bottom.
    paleCircle(p, QPointF(512, 104), 150, 32);
    paleCircle(p, QPointF(118, 318), 118, 28);
    // The maker's name in the free corner above the buttons.
    QFont font = brandFont(17, QFont::Black);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(QRectF(430, 270, 190, 34), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Veltrane"));
    // The rule sits at y = 303.5, so a 1 px pen covers exactly one pixel row. It spans 520 to 618,
    // under the end of the right-aligned name.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    p.drawLine(QPointF(520, 303.5), QPointF(618, 303.5));
    return image;
}

QImage aboutPicture() {
    const std::uint64_t seed = 0xab0;
    QImage image =
        shade(404, 288, seed, [&](double x, double y) { return navy(x, y, 404, 288, seed); });
    // The banner lies in the free band between the address lines and the support rows.
    const QImage paper = shade(340, 54, seed + 1, [&](double x, double y) {
        // Dividing x by 1.6 and y by 14 makes the noise change fast across and slowly down. This
        // gives narrow upright streaks like fibres.
        const double fibre = fbm(x / 1.6, y / 14.0, seed + 2, 2);
        const double blot = fbm(x / 60.0, y / 60.0, seed + 3, 3);
        // The smoothstep takes up to 0.05 off the lower half, from y = 28 to the bottom edge. The
        // channel factors 1, 0.985 and 0.945 warm the white.
        const double v = 0.955 + 0.018 * fibre + 0.02 * blot - 0.05 * smoothstep(28.0, 54.0, y);
        return Rgb{v, v * 0.985, v * 0.945};
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The sheet is defined around the origin, so this translate and the -4.5° rotate turn it about
    // its own centre at (212, 112).
    p.translate(212, 112);
    p.rotate(-4.5);
    const QRectF sheet(-170, -27, 340, 54);
    // There are six translucent rounded rects, each offset (3, 5) and shrinking by one step. The
    // innermost area is covered by all six, so the shadow is darkest at the core and soft at the
    // rim.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 10, 22));
        p.drawRoundedRect(sheet.translated(3, 5).adjusted(-i, -i, i, i), 4 + i, 4 + i);
    }
    // The outline is the sheet with its top-right corner cut off along a 16 px diagonal. The paper
    // texture is clipped to it so it does not fill the corner.
    QPainterPath shape;
    shape.moveTo(sheet.topLeft());
    shape.lineTo(sheet.topRight() - QPointF(16, 0));
    shape.lineTo(sheet.topRight() + QPointF(0, 16));
    shape.lineTo(sheet.bottomRight());
    shape.lineTo(sheet.bottomLeft());
    shape.closeSubpath();
    p.setClipPath(shape);
    p.drawImage(sheet, paper);
    // Clipping must be off here, because the fold triangle lies partly outside the clip path.
    p.setClipping(false);
    // The folded corner.
    QPainterPath fold;
    // The triangle runs from the start of the cut to (-16, 16) and then to the end of the cut. It
    // mirrors the cut-off corner inwards, like a corner folded over.
    fold.moveTo(sheet.topRight() - QPointF(16, 0));
    fold.lineTo(sheet.topRight() + QPointF(-16, 16));
    fold.lineTo(sheet.topRight() + QPointF(0, 16));
    fold.closeSubpath();
    p.fillPath(fold, QColor(214, 206, 190));
    p.setPen(QPen(QColor(120, 110, 90, 120), 0.8));
    p.drawPath(fold);
    // The rotation still applies here, so the logo tilts with the sheet. Its 300 × 42 rect leaves
    // 20 px and 6 px margins inside the 340 × 54 sheet.
    drawMakerLogo(p, QRectF(-150, -21, 300, 42));
    return image;
}

}  // namespace art
