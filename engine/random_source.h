#pragma once

namespace rp {

// A pseudo-random source of single-precision values, re-seedable.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Returns a value uniform in [0, 1).
    [[nodiscard]] virtual float draw() = 0;
    // Mixes `seed` into the state. REQUIRES: draws after two re-seeds with the same value must not
    // repeat each other; the rest of the state is kept.
    virtual void reseed(int seed) = 0;
};

}  // namespace rp
