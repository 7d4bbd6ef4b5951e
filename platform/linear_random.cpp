#include "platform/linear_random.h"

#include <random>

namespace rp {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
constexpr std::uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

// SplitMix64's finaliser: a bijection on 64 bits that spreads every input bit.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

LinearRandom::LinearRandom(std::uint64_t seed) : state_(mix(seed + kGolden)) {}

LinearRandom LinearRandom::fromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) | device();
    return LinearRandom(seed);
}

std::uint32_t LinearRandom::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

float LinearRandom::draw() {
    constexpr float kScale = 1.0F / 16777216.0F;  // 2^-24
    return static_cast<float>(next() >> 8U) * kScale;
}

void LinearRandom::reseed(int seed) {
    // Adding before mixing (rather than xor-ing) keeps two equal re-seeds in a row from cancelling.
    state_ =
        mix(state_ + (static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)) + 1) * kGolden);
}

}  // namespace rp
