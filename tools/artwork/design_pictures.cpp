// The five main-window backgrounds. The window shows only their top-left 634 x 342 pixels
// (the stretched 600 x 400 ones: their top-left 594 x 285), so that is where the interest is.

#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Distance of (x, y) from the line through (x0, y0) in direction (dx, dy) (unit), and the
// position along it.
struct LineCoords {
    double across;
    double along;
};
// across is the cross product and along the dot product with the unit direction, so both are in
// pixels. across is signed; callers take its magnitude.
LineCoords lineCoords(double x, double y, double x0, double y0, double dx, double dy) {
    const double px = x - x0;
    const double py = y - y0;
    return {px * dy - py * dx, px * dx + py * dy};
}

void paintBubbles(QImage& image) {
    struct Circle {
        double x, y, r;
        int fill;
    };
    // fill is the alpha at the rim. The centre gets fill/4 and 82% of the radius gets fill/2, by
    // integer division: for fill 26 that is 6, 13 and 26, so each bubble is clearest in the
    // middle.
    const Circle circles[] = {
        {470, 112, 152, 26}, {148, 262, 92, 22}, {596, 322, 168, 20},
        {318, 44, 54, 30},   {52, 64, 36, 26},   {392, 262, 26, 34},
    };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Circle& c : circles) {
        QRadialGradient g(QPointF(c.x, c.y), c.r);
        g.setColorAt(0.0, QColor(180, 225, 255, c.fill / 4));
        g.setColorAt(0.82, QColor(180, 225, 255, c.fill / 2));
        g.setColorAt(1.0, QColor(200, 235, 255, c.fill));
        p.setBrush(g);
        p.setPen(QPen(QColor(170, 220, 255, 70), 1.2));
        p.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
        // A soft highlight on the upper left rim, as on a glass bubble.
        p.setPen(QPen(QColor(235, 248, 255, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF box(c.x - c.r * 0.86, c.y - c.r * 0.86, c.r * 1.72, c.r * 1.72);
        // Qt angles are in 1/16 degree, counter-clockwise from three o'clock: the arc runs from
        // 100° to 150°, the upper-left. Its box is 0.86 r, just inside the rim.
        p.drawArc(box, 100 * 16, 50 * 16);
    }
}

// A translucent band from rows 226 to 296, edged by hairlines at 225 and 296, with a faint 5-row
// strip at 304.
void paintBand(QImage& image) {
    QPainter p(&image);
    QLinearGradient g(0, 226, 0, 296);
    g.setColorAt(0.0, QColor(200, 230, 255, 34));
    g.setColorAt(0.5, QColor(200, 230, 255, 14));
    g.setColorAt(1.0, QColor(200, 230, 255, 28));
    p.fillRect(QRectF(0, 226, image.width(), 70), g);
    p.fillRect(QRectF(0, 225, image.width(), 1), QColor(210, 240, 255, 80));
    p.fillRect(QRectF(0, 296, image.width(), 1), QColor(210, 240, 255, 55));
    p.fillRect(QRectF(0, 304, image.width(), 5), QColor(200, 230, 255, 16));
}

}  // namespace

QImage windowPicture() {
    const std::uint64_t seed = 0x51a7e1;
    // The beam rises from the lower left to the upper right.
    const double angle = -0.50;
    const double dx = std::cos(angle);
    const double dy = std::sin(angle);
    QImage image = shade(640, 480, seed, [&](double x, double y) {
        const double t = y / 480.0;
        Rgb c = ramp(
            {{0.0, rgb255(8, 26, 104)}, {0.55, rgb255(4, 15, 70)}, {1.0, rgb255(2, 6, 34)}}, t);
        const double cloud = fbm(x / 230.0, y / 230.0, seed, 5);
        c = c + rgb255(4, 10, 28) * cloud;
        const LineCoords l = lineCoords(x, y, -20.0, 420.0, dx, dy);
        const double d = std::fabs(l.across);
        const double streak = 0.78 + 0.22 * fbm(l.along / 90.0, l.across / 14.0, seed + 1, 3);
        // The beam fades in over the first 300 px along its length, stays at full strength to 300
        // px, and then drops to 0.6 by 900 px (the second smoothstep has reversed edges).
        const double along =
            smoothstep(-40.0, 260.0, l.along) * (0.6 + 0.4 * smoothstep(900.0, 300.0, l.along));
        // Three Gaussians of widths 2.6, 24 and 120 px give a hot core, a glow and a wide halo. At
        // 24 px from the axis the glow term is 0.42·e⁻¹ ≈ 0.15.
        const double core = std::exp(-(d * d) / (2.6 * 2.6)) * 0.85;
        const double glow = std::exp(-(d * d) / (24.0 * 24.0)) * 0.42;
        const double halo = std::exp(-(d * d) / (120.0 * 120.0)) * 0.20;
        Rgb light = rgb255(235, 252, 255) * core + rgb255(120, 220, 255) * glow +
                    rgb255(40, 120, 230) * halo;
        return screen(c, light * (streak * along));
    });
    // The band and bubbles are painted over the shaded pixels, so they sit on top of the beam.
    paintBand(image);
    paintBubbles(image);
    return image;
}

QImage stonePicture() {
    const std::uint64_t seed = 0x570e;
    QImage image = shade(640, 480, seed, [&](double x, double y) {
        // Granite: small crystals of uneven brightness, mottled at a larger scale, with veins.
        const double mottle = fbm(x / 120.0, y / 120.0, seed, 5);
        const Cell fine = cellular(x / 3.2, y / 3.2, seed + 1);
        const Cell coarse = cellular(x / 11.0, y / 11.0, seed + 2);
        const double grain = fbm(x / 3.5, y / 3.5, seed + 3, 3);
        // Truncating to whole pixels gives one independent random value per pixel: a
        // salt-and-pepper texture.
        const double pit =
            hash01(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), seed + 4);
        const double veins = ridged(x / 240.0 + 3.1, y / 240.0, seed + 5, 5);
        double v = 0.34 + 0.09 * mottle;
        v += 0.06 * (fine.id - 0.5) + 0.03 * (coarse.id - 0.5) * smoothstep(0.0, 0.25, coarse.edge);
        v += 0.05 * grain + 0.025 * (pit - 0.5);
        // Raising to the 8th power keeps only the ridge crests: 0.9 gives 0.43, while 0.7 gives
        // just 0.06.
        v += 0.12 * std::pow(veins, 8.0);
        // Flecks appear only in coarse cells whose id exceeds 0.97, and only within 0.3 cell of
        // that cell's point.
        if (coarse.id > 0.97 && coarse.distance < 0.3) {
            v -= 0.06;  // a scattering of dark mica flecks
        }
        const double warm = 0.010 * fbm(x / 300.0, y / 300.0, seed + 9, 2);
        // warm raises red and lowers blue by half as much, a slight tint around grey.
        return Rgb{v + warm, v, v - warm * 0.5};
    });
    // A fan of thin lines meeting at one point below the visible part's right half.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF apex(488, 318);
    const int rays = 23;
    for (int i = 0; i < rays; ++i) {
        // The angles span π·1.02 to π·1.98 (183.6° to 356.4°). All have a negative sine, so every
        // ray points upward from the apex. Rays 0, 4, …, 20 are drawn thicker.
        const double a = kPi * (1.02 + 0.96 * i / (rays - 1.0));
        // At 560 px every ray ends beyond the 640 × 480 picture, so its gradient fades out near or
        // past the edge.
        const double len = 560.0;
        const QPointF end(apex.x() + len * std::cos(a), apex.y() + len * std::sin(a));
        QLinearGradient g(apex, end);
        g.setColorAt(0.0, QColor(255, 255, 255, 170));
        g.setColorAt(0.45, QColor(255, 255, 255, 70));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(QPen(QBrush(g), i % 4 == 0 ? 1.1 : 0.7));
        p.drawLine(apex, end);
    }
    p.setPen(Qt::NoPen);
    QRadialGradient spot(apex, 26);
    spot.setColorAt(0.0, QColor(255, 255, 255, 150));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(spot);
    p.drawEllipse(apex, 26.0, 26.0);
    return image;
}

QImage contourPicture() {
    const std::uint64_t seed = 0xc0a7;
    auto height = [&](double x, double y) {
        const double hills = fbm(x / 300.0, y / 300.0, seed, 4, 2.0, 0.42);
        const double ridge = 0.35 * ridged(x / 420.0, y / 420.0, seed + 11, 3);
        return hills + ridge;
    };
    constexpr double kLevels = 22.0;
    return shade(600, 400, seed, [&](double x, double y) {
        const double h = height(x, y) * kLevels;
        // Central differences over one pixel give the height change per pixel in level units,
        // which is the slope.
        const double hx = height(x + 0.5, y) * kLevels - height(x - 0.5, y) * kLevels;
        const double hy = height(x, y + 0.5) * kLevels - height(x, y - 0.5) * kLevels;
        // The floor keeps flat spots from dividing by zero; there the distance becomes huge and no
        // line is drawn.
        const double slope = std::max(std::hypot(hx, hy), 1e-6);
        const double nearest = std::round(h);
        // Dividing the height gap by the slope turns it into a distance in pixels, so lines keep
        // the same width on steep and gentle ground. Example: h = 7.2 with slope 0.4 puts the
        // pixel 0.5 px from contour 7.
        const double pixels = std::fabs(h - nearest) / slope;
        // Every fifth level is an index line, wider and brighter. Negative multiples such as −5
        // also give 0 here.
        const bool index = static_cast<long long>(nearest) % 5 == 0;
        const double width = index ? 0.55 : 0.2;
        // Full strength within the width, falling to zero over the next 0.8 px. For the minor line
        // at 0.5 px: 1 − 0.3/0.8 = 0.625.
        const double line = clamp01(1.0 - (pixels - width) / 0.8);
        const double level = index ? 0.62 : 0.40;
        const double v = 0.015 + line * level;
        return Rgb{v, v, v * 1.02};
    });
}

QImage darkBluePicture() {
    const std::uint64_t seed = 0xdb10e;
    return shade(600, 400, seed, [&](double x, double y) {
        // Fine fibres running in two crossing diagonals, like a dark blue linen paper; irregular,
        // so that stretching the picture to the window makes no moire.
        const double u = (x + y) * 0.7071;
        const double w = (x - y) * 0.7071;
        const double fibreA = fbm(u / 1.4, w / 9.0, seed, 3);
        const double fibreB = fbm(u / 9.0, w / 1.4, seed + 1, 3);
        const double grain =
            hash01(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), seed + 2) - 0.5;
        const double cloud = fbm(x / 170.0, y / 170.0, seed + 3, 4);
        // Brightest at (260, 150), falling across an ellipse with 420 × 320 px half-axes: 1.0 at
        // the centre, 0.55 one half-axis away.
        const double vignette =
            1.0 - 0.45 * std::pow(std::hypot((x - 260.0) / 420.0, (y - 150.0) / 320.0), 2.0);
        const double thread = std::pow(clamp01(std::max(fibreA, fibreB) * 1.6), 2.0);
        const double v = (0.80 + 0.10 * grain + 0.16 * cloud) * vignette;
        return rgb255(14, 30, 96) * v + rgb255(44, 74, 170) * (0.30 * thread * vignette);
    });
}

QImage firePicture() {
    const std::uint64_t seed = 0xf14e;
    return shade(600, 400, seed, [&](double x, double y) {
        // Gently warped noise gives billowing clouds; the vertical squeeze makes them rise.
        const double sx = x / 170.0;
        const double sy = y / 230.0;
        const double qx = fbm(sx, sy, seed, 4);
        const double qy = fbm(sx + 5.2, sy + 1.3, seed + 1, 4);
        // Domain warping: two further fbm fields shift the lookup point by up to 1.3 times their
        // value. The +5.2 and +1.3 offsets, along with a different seed, make the two shift fields
        // unlike each other.
        const double f = fbm(sx + 1.3 * qx, sy + 1.3 * qy, seed + 3, 6, 2.0, 0.55);
        const double lick = 0.10 * fbm(x / 40.0, y / 90.0 - 0.0, seed + 4, 3);
        // The bottom rows get up to 0.1 more heat.
        const double rising = 0.10 * (y / 400.0);
        const double heat = clamp01((f + lick + rising + 0.15) * 1.6);
        // The power above 1 darkens the middle tones: a heat of 0.5 maps to about 0.42 on the
        // ramp.
        const double t = std::pow(heat, 1.25);
        return ramp({{0.00, rgb255(0, 0, 0)},
                     {0.22, rgb255(4, 0, 0)},
                     {0.38, rgb255(80, 6, 0)},
                     {0.54, rgb255(178, 30, 2)},
                     {0.70, rgb255(238, 96, 8)},
                     {0.86, rgb255(255, 180, 40)},
                     {1.00, rgb255(255, 238, 150)}},
                    t);
    });
}

}  // namespace art
