#pragma once

// The program's random source: a permuted linear congruential generator (PCG32, O'Neill 2014).
//
// The 64-bit state advances as state * 6364136223846793005 + increment; each output is a 32-bit
// permutation of the old state, of which draw() uses the top 24 bits, so every value k / 2^24 in
// [0, 1) is equally likely and exactly representable as a float. reseed() mixes the seed into the
// whole state with a bijective 64-bit finaliser instead of replacing it: re-seeding with the same
// value twice, with draws in between, does not repeat those draws. Deterministic for a given
// initial seed; small enough to be read in one sitting.

#include <cstdint>

#include "engine/random_source.h"

namespace rp {

class LinearRandom final : public RandomSource {
  public:
    explicit LinearRandom(std::uint64_t seed = 0x853c49e6748fea9bULL);

    // Returns a generator seeded from the operating system's entropy source.
    [[nodiscard]] static LinearRandom fromEntropy();

    [[nodiscard]] float draw() override;
    void reseed(int seed) override;

    // Returns the next raw 32-bit output.
    [[nodiscard]] std::uint32_t next();

  private:
    std::uint64_t state_;
};

}  // namespace rp
