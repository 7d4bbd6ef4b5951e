#pragma once

// Seeded, platform-independent noise for the artwork. No std:: distributions: their output
// differs between standard libraries, and the pictures must come out the same on every build.

#include <cstdint>

namespace art {

// A 64-bit mixing hash (splitmix64 finaliser).
[[nodiscard]] std::uint64_t mix(std::uint64_t x);

// Returns a value in [0, 1) determined by the three integers.
[[nodiscard]] double hash01(std::int64_t a, std::int64_t b, std::uint64_t seed);

// Smooth gradient noise in about [-1, 1], period-free, determined by the seed.
[[nodiscard]] double gradientNoise(double x, double y, std::uint64_t seed);

// Fractal sum of gradient noise. Returns about [-1, 1].
// REQUIRES: octaves >= 1.
[[nodiscard]] double fbm(double x, double y, std::uint64_t seed, int octaves,
                         double lacunarity = 2.0, double gain = 0.5);

// Ridged fractal noise (sharp crests, as in veins and cracks). Returns [0, 1].
[[nodiscard]] double ridged(double x, double y, std::uint64_t seed, int octaves);

// Cellular (Worley) noise: the nearest of one random feature point per unit cell.
struct Cell {
    double distance;  // to the nearest feature point, in cell units
    double edge;      // second-nearest minus nearest distance: small near cell borders
    double id;        // a value in [0, 1) for the nearest cell
};
[[nodiscard]] Cell cellular(double x, double y, std::uint64_t seed);

// A small sequential generator for placing things (stars, circles).
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    // Returns a value in [0, 1).
    [[nodiscard]] double next();
    // Returns a value in [lo, hi).
    [[nodiscard]] double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    std::uint64_t state_;
};

}  // namespace art
