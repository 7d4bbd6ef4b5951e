/*
 * Deterministic hash-based noise with no tables or global state: the same coordinates and seed
 * always give the same value. mix scrambles a 64-bit integer, and hash01 turns a lattice point
 * plus seed into a value in [0, 1). gradientNoise interpolates per-corner random gradients. fbm
 * and ridged add octaves of it, and cellular finds the nearest randomly placed point among
 * neighbouring cells. Sequence walks its own state through mix.
 */
#include "noise.h"

#include <cmath>

namespace art {

std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27U)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31U);
}

double hash01(std::int64_t a, std::int64_t b, std::uint64_t seed) {
    const std::uint64_t h =
        mix(mix(static_cast<std::uint64_t>(a) ^ mix(seed)) + static_cast<std::uint64_t>(b));
    return static_cast<double>(h >> 11U) * 0x1.0p-53;
}

namespace {

// The quintic 6t⁵ − 15t⁴ + 10t³ is 0 and 1 at the ends with zero first and second derivatives, so
// cell borders show no creases.
double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double cornerDot(std::int64_t ix, std::int64_t iy, double dx, double dy, std::uint64_t seed) {
    // Each lattice corner gets a random unit gradient; the dot product with the offset is that
    // corner's contribution.
    const double angle = hash01(ix, iy, seed) * 6.283185307179586;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

double gradientNoise(double x, double y, std::uint64_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const double n00 = cornerDot(ix, iy, dx, dy, seed);
    const double n10 = cornerDot(ix + 1, iy, dx - 1.0, dy, seed);
    const double n01 = cornerDot(ix, iy + 1, dx, dy - 1.0, seed);
    const double n11 = cornerDot(ix + 1, iy + 1, dx - 1.0, dy - 1.0, seed);
    const double u = fade(dx);
    const double v = fade(dy);
    const double top = n00 + u * (n10 - n00);
    const double bottom = n01 + u * (n11 - n01);
    // Each integer lattice point gives exactly 0, and the result is scaled up by about √2.
    return (top + v * (bottom - top)) * 1.41421356;
}

double fbm(double x, double y, std::uint64_t seed, int octaves, double lacunarity, double gain) {
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Octave i uses the seed shifted by i·7919, so the octaves are independent. The sum is
        // divided by the total amplitude: four octaves with gain 0.5 give norm 1.875.
        sum += amplitude * gradientNoise(x, y, seed + static_cast<std::uint64_t>(i) * 7919U);
        norm += amplitude;
        amplitude *= gain;
        x *= lacunarity;
        y *= lacunarity;
    }
    return sum / norm;
}

double ridged(double x, double y, std::uint64_t seed, int octaves) {
    double sum = 0.0;
    double amplitude = 1.0;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // 1 − |n| peaks where the noise crosses zero. Squaring sharpens those crests into thin
        // ridges, with each octave doubling in frequency and halving in weight.
        const double n =
            1.0 - std::fabs(gradientNoise(x, y, seed + static_cast<std::uint64_t>(i) * 104729U));
        sum += amplitude * n * n;
        norm += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

// Each integer cell holds one point at a random offset inside it, and the 3 × 3 block around the
// sample is searched. The result holds the nearest distance, its gap to the second nearest (small
// near cell borders) and the nearest cell's random id.
Cell cellular(double x, double y, std::uint64_t seed) {
    const auto cx = static_cast<std::int64_t>(std::floor(x));
    const auto cy = static_cast<std::int64_t>(std::floor(y));
    double best = 1e9;
    double second = 1e9;
    double id = 0.0;
    for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
        for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
            const double fx = static_cast<double>(i) + hash01(i, j, seed);
            const double fy = static_cast<double>(j) + hash01(i, j, seed + 1);
            const double d = std::hypot(x - fx, y - fy);
            if (d < best) {
                second = best;
                best = d;
                id = hash01(i, j, seed + 2);
            } else if (d < second) {
                second = d;
            }
        }
    }
    return {best, second - best, id};
}

double Sequence::next() {
    // Each call advances the state by one mix step and maps its top 53 bits to [0, 1), as hash01
    // does.
    state_ = mix(state_);
    return static_cast<double>(state_ >> 11U) * 0x1.0p-53;
}

}  // namespace art
