#pragma once

// A random source for unit tests: hands out scripted values first, then those of a seeded
// LinearRandom, and records every re-seed.

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/random_source.h"
#include "platform/linear_random.h"

namespace rp::test {

class FakeRandom final : public RandomSource {
  public:
    explicit FakeRandom(std::uint64_t seed = 1) : fallback_(seed) {}

    // Queues values for the next draws. REQUIRES: each 0 <= v < 1.
    void script(std::initializer_list<float> values);

    [[nodiscard]] float draw() override;
    void reseed(int seed) override;

    [[nodiscard]] const std::vector<int>& reseeds() const { return reseeds_; }
    [[nodiscard]] std::size_t drawCount() const { return draws_; }
    [[nodiscard]] std::size_t scriptedLeft() const { return scripted_.size(); }

  private:
    std::deque<float> scripted_;
    LinearRandom fallback_;
    std::vector<int> reseeds_;
    std::size_t draws_ = 0;
};

}  // namespace rp::test
