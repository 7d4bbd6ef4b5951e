#pragma once

// Display-time truth: how far the measured display time of each string was from the requested
// one, drawn as a histogram of the differences (measured minus requested).

#include <cstdint>
#include <vector>

namespace rp::journal {

// `count` differences in [tenths / 10, (tenths + 1) / 10) milliseconds.
struct DisplayTimeBin {
    std::int64_t tenths = 0;
    std::int64_t count = 0;
};

// One bar: the differences in [fromMs, toMs).
struct HistogramBar {
    double fromMs = 0;
    double toMs = 0;
    std::int64_t count = 0;
};

struct DisplayTimeHistogram {
    std::vector<HistogramBar> bars;  // adjacent, of one width, left to right
    std::int64_t measured = 0;       // differences counted
    // The rare differences beyond the outer half percent on either side are counted in the first
    // or last bar, so that one stray value does not squeeze the others into a single bar.
    bool firstBarHoldsLower = false;
    bool lastBarHoldsHigher = false;
    double lowestMs = 0;          // lower edge of the lowest difference's tenth
    double highestMs = 0;         // upper edge of the highest difference's tenth
    double medianMs = 0;          // middle of the tenth that holds the median
    double withinOneMsShare = 0;  // share of differences in [-1, +1) ms
};

// Builds the histogram from differences counted per tenth of a millisecond (in any order, a
// tenth may appear more than once). Bars are 0.1, 0.2, 0.5, 1, 2, 5 ... ms wide, the narrowest
// that shows the range in at most `maxBars` bars. REQUIRES: maxBars >= 1.
[[nodiscard]] DisplayTimeHistogram displayTimeHistogram(std::vector<DisplayTimeBin> bins,
                                                        int maxBars = 24);

}  // namespace rp::journal
