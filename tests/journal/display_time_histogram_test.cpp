// The display-time histogram: bar widths, the range, outliers and the summary figures.

#include <gtest/gtest.h>

#include <vector>

#include "journal/display_time_histogram.h"

namespace rp::test {

using namespace rp::journal;
namespace {

// Each bin is {tenth of a millisecond, count}, so {3, 7} means seven measurements at 0.3 ms.
struct HistogramCase {
    const char* name;
    std::vector<DisplayTimeBin> bins;
    int maxBars;
    double firstFrom;
    double barWidth;
    std::vector<std::int64_t> counts;
    bool holdsLower;
    bool holdsHigher;
};

class Histogram : public ::testing::TestWithParam<HistogramCase> {};

// Bar i must start at firstFrom + i * barWidth and be barWidth wide, and the counts over all bars
// must add up to measured.
TEST_P(Histogram, Bars) {
    const HistogramCase& c = GetParam();
    const DisplayTimeHistogram h = displayTimeHistogram(c.bins, c.maxBars);
    ASSERT_EQ(h.bars.size(), c.counts.size());
    std::vector<std::int64_t> counts;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < h.bars.size(); ++i) {
        counts.push_back(h.bars[i].count);
        total += h.bars[i].count;
        EXPECT_NEAR(h.bars[i].fromMs, c.firstFrom + static_cast<double>(i) * c.barWidth, 1e-9);
        EXPECT_NEAR(h.bars[i].toMs - h.bars[i].fromMs, c.barWidth, 1e-9);
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(total, h.measured);
    EXPECT_EQ(h.firstBarHoldsLower, c.holdsLower);
    EXPECT_EQ(h.lastBarHoldsHigher, c.holdsHigher);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Histogram,
    ::testing::Values(
        HistogramCase{"one_tenth", {{3, 7}}, 24, 0.3, 0.1, {7}, false, false},
        HistogramCase{"tenths_side_by_side",
                      {{-1, 1}, {0, 2}, {2, 3}},
                      24,
                      -0.1,
                      0.1,
                      {1, 2, 0, 3},
                      false,
                      false},
        HistogramCase{"bins_in_any_order_and_repeated",
                      {{2, 1}, {0, 1}, {2, 1}},
                      24,
                      0.0,
                      0.1,
                      {1, 0, 2},
                      false,
                      false},
        HistogramCase{"wider_bars_when_the_range_is_long",
                      {{0, 1}, {49, 1}},
                      10,
                      0.0,
                      0.5,
                      {1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                      false,
                      false},
        HistogramCase{
            "negative_range_aligned", {{-25, 1}, {-1, 1}}, 3, -3.0, 1.0, {1, 0, 1}, false, false},
        HistogramCase{"stray_value_folded_into_the_last_bar",
                      {{0, 100}, {1, 100}, {50000, 1}},
                      24,
                      0.0,
                      0.1,
                      {100, 101},
                      false,
                      true},
        HistogramCase{"stray_values_on_both_sides",
                      {{-9000, 1}, {0, 150}, {1, 150}, {9000, 1}},
                      24,
                      0.0,
                      0.1,
                      {151, 151},
                      true,
                      true},
        HistogramCase{"zero_counts_ignored", {{5, 0}, {1, 2}}, 24, 0.1, 0.1, {2}, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Without bins there are no bars and nothing is measured, using the default bar limit.
TEST(HistogramFigures, EmptyWithoutMeasurements) {
    const DisplayTimeHistogram h = displayTimeHistogram({});
    EXPECT_TRUE(h.bars.empty());
    EXPECT_EQ(h.measured, 0);
}

TEST(HistogramFigures, MedianRangeAndShareWithinOneMillisecond) {
    // -1.5 ms once, +0.2 ms three times, +0.9 ms twice, +4.0 ms once.
    const DisplayTimeHistogram h = displayTimeHistogram({{-15, 1}, {2, 3}, {9, 2}, {40, 1}});
    EXPECT_EQ(h.measured, 7);
    EXPECT_DOUBLE_EQ(h.lowestMs, -1.5);
    // The highest value is the upper edge of the top tenth: 4.0 ms lies in [4.0, 4.1).
    EXPECT_DOUBLE_EQ(h.highestMs, 4.1);
    EXPECT_DOUBLE_EQ(h.medianMs, 0.25);  // the 4th of 7 lies in the tenth [0.2, 0.3)
    // Five of the seven lie within 1 ms, the three at 0.2 ms and the two at 0.9 ms, while -1.5 ms
    // and 4.0 ms do not.
    EXPECT_DOUBLE_EQ(h.withinOneMsShare, 5.0 / 7.0);
}

}  // namespace
}  // namespace rp::test
