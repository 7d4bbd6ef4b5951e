/*
 * Draws come first from the queued scripted values, then from the seeded LinearRandom fallback;
 * each draw of either kind is counted and each re-seed recorded.
 */
#include "tests/doubles/fake_random.h"

namespace rp::test {

void FakeRandom::script(std::initializer_list<float> values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

float FakeRandom::draw() {
    ++draws_;
    if (!scripted_.empty()) {
        const float v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    return fallback_.draw();
}

// Re-seeding touches only the fallback, so values still queued are served first as before.
void FakeRandom::reseed(int seed) {
    reseeds_.push_back(seed);
    fallback_.reseed(seed);
}

}  // namespace rp::test
