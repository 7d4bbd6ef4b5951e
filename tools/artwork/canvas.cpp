/*
 * Colour arithmetic on doubles nominally in 0..1, plus two pixel painters built on it. shade calls
 * a shader once per pixel centre, adds a seeded per-pixel dither and quantises to 8-bit RGB32.
 * addGlow screens a Gaussian light onto an existing 32-bit image. The operators, lerp and ramp
 * never clamp, so sums inside a shader may leave 0..1; values are clamped only in screen and when
 * toChannel turns them into bytes.
 */
#include "canvas.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace art {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double edge0, double edge1, double x) {
    // The cubic 3t² − 2t³ eases from 0 to 1 with a flat start and end. Reversed edges also work
    // and give a falling curve: smoothstep(900, 300, x) is 1 up to x = 300 and 0 from 900 on.
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

Rgb lerp(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

Rgb operator*(const Rgb& a, double k) { return {a.r * k, a.g * k, a.b * k}; }

Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

Rgb screen(const Rgb& base, const Rgb& light) {
    // Inputs are clamped first, so the result stays in 0..1 and is at least as bright as either
    // input; a black light leaves the base unchanged.
    auto one = [](double a, double b) { return 1.0 - (1.0 - clamp01(a)) * (1.0 - clamp01(b)); };
    return {one(base.r, light.r), one(base.g, light.g), one(base.b, light.b)};
}

Rgb ramp(std::initializer_list<Stop> stops, double t) {
    const std::vector<Stop> s(stops);
    if (t <= s.front().at) {
        return s.front().colour;
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (t <= s[i].at) {
            const double local = (t - s[i - 1].at) / (s[i].at - s[i - 1].at);
            return lerp(s[i - 1].colour, s[i].colour, local);
        }
    }
    return s.back().colour;
}

namespace {

// Adding a dither in [0, 1) before flooring rounds up in proportion to the fraction. A level of
// 100.3 becomes 101 wherever d ≥ 0.7, so about 30% of pixels round up and the average stays near
// 100.3. A dither of 0.5 is plain rounding.
int toChannel(double v, double dither) {
    return std::clamp(static_cast<int>(std::floor(v * 255.0 + dither)), 0, 255);
}

}  // namespace

// The shader runs on up to four threads at once and is captured by reference, so it must not write
// shared state.
QImage shade(int width, int height, std::uint64_t seed,
             const std::function<Rgb(double x, double y)>& shader) {
    QImage image(width, height, QImage::Format_RGB32);
    // Rows are independent, so a few threads share them; the result does not depend on how.
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
    uchar* const bits = image.bits();  // taken once: scanLine() would touch shared state
    const qsizetype stride = image.bytesPerLine();
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            // Rows are interleaved by thread: with 4 workers, thread 1 paints rows 1, 5, 9 and so
            // on. Each row has exactly one writer.
            for (int y = w; y < height; y += workers) {
                auto* line = reinterpret_cast<QRgb*>(bits + stride * y);
                for (int x = 0; x < width; ++x) {
                    const Rgb c = shader(x + 0.5, y + 0.5);
                    // The dither depends only on x, y and the seed, so the picture comes out the
                    // same whatever the thread count.
                    const double d = hash01(x, y, seed ^ 0xd17e5ULL);
                    line[x] = qRgb(toChannel(c.r, d), toChannel(c.g, d), toChannel(c.b, d));
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    return image;
}

// Only a square of ±3 radii around the centre is touched and clipped to the image. At 3 radii the
// factor is e⁻⁹ ≈ 0.0001, well under half a level. Pixels are read and written as QRgb, so the
// image must be a 32-bit format like the one shade makes.
void addGlow(QImage& image, double cx, double cy, double radius, const Rgb& colour) {
    const int x0 = std::max(0, static_cast<int>(cx - 3.0 * radius));
    const int x1 = std::min(image.width() - 1, static_cast<int>(cx + 3.0 * radius));
    const int y0 = std::max(0, static_cast<int>(cy - 3.0 * radius));
    const int y1 = std::min(image.height() - 1, static_cast<int>(cy + 3.0 * radius));
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double k = std::exp(-(dx * dx + dy * dy) / (radius * radius));
            const Rgb base = rgb255(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
            const Rgb out = screen(base, colour * k);
            line[x] = qRgb(toChannel(out.r, 0.5), toChannel(out.g, 0.5), toChannel(out.b, 0.5));
        }
    }
}

}  // namespace art
