#pragma once

// Per-pixel painting helpers shared by the pictures.

#include <QColor>
#include <QImage>

#include <functional>
#include <initializer_list>

namespace art {

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

[[nodiscard]] double clamp01(double v);
[[nodiscard]] double smoothstep(double edge0, double edge1, double x);
[[nodiscard]] Rgb lerp(const Rgb& a, const Rgb& b, double t);
[[nodiscard]] Rgb operator+(const Rgb& a, const Rgb& b);
[[nodiscard]] Rgb operator*(const Rgb& a, double k);
// 0..255 channels to a colour.
[[nodiscard]] Rgb rgb255(int r, int g, int b);
// Screen blend: brightens like light added to a scene, never past white.
[[nodiscard]] Rgb screen(const Rgb& base, const Rgb& light);

struct Stop {
    double at;
    Rgb colour;
};
// Piecewise-linear colour ramp over t in [0, 1]; stops must be in ascending order.
[[nodiscard]] Rgb ramp(std::initializer_list<Stop> stops, double t);

// Fills a new RGB32 picture pixel by pixel. The shader gets pixel-centre coordinates and
// returns 0..1 channels; a seeded sub-level dither keeps gradients free of bands.
[[nodiscard]] QImage shade(int width, int height, std::uint64_t seed,
                           const std::function<Rgb(double x, double y)>& shader);

// Adds a soft drop of light: colour scaled by a Gaussian of the distance from a centre.
void addGlow(QImage& image, double cx, double cy, double radius, const Rgb& colour);

}  // namespace art
