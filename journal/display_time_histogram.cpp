/*
 * Summarises differences counted per tenth of a millisecond. It drops non-positive counts and
 * sorts by tenth, then computes the total, the extremes, the median and the share within one
 * millisecond. It picks a bar width for the range left after trimming half a percent at each end.
 * Finally it folds every tenth into a bar, clamping trimmed tenths into the end bars.
 */
#include "journal/display_time_histogram.h"

#include <algorithm>

namespace rp::journal {
namespace {

// Rounds down rather than toward zero, so negative tenths land in the right bar: floorDiv(-3, 2)
// is -2, where -3 / 2 is -1.
std::int64_t floorDiv(std::int64_t value, std::int64_t by) {
    std::int64_t quotient = value / by;
    if ((value % by != 0) && ((value < 0) != (by < 0))) {
        --quotient;
    }
    return quotient;
}

// The tenth that holds the rank-th smallest difference (rank counted from 1).
std::int64_t tenthAtRank(const std::vector<DisplayTimeBin>& sorted, std::int64_t rank) {
    std::int64_t seen = 0;
    for (const DisplayTimeBin& bin : sorted) {
        seen += bin.count;
        if (seen >= rank) {
            return bin.tenths;
        }
    }
    return sorted.back().tenths;
}

// 1, 2, 5, 10, 20, 50 ... tenths: the narrowest width that covers [low, high] in maxBars bars.
std::int64_t barWidth(std::int64_t low, std::int64_t high, int maxBars) {
    const std::int64_t steps[] = {1, 2, 5};
    // Widths are tried in the order 1, 2, 5, 10, 20 and so on. For example, with low -3, high 17
    // and maxBars 4, width 1 needs 21 bars, width 2 needs 11 and width 5 needs 5, so 10 is chosen
    // (bars -1 to 1).
    for (std::int64_t scale = 1;; scale *= 10) {
        for (std::int64_t step : steps) {
            const std::int64_t width = step * scale;
            const std::int64_t bars = floorDiv(high, width) - floorDiv(low, width) + 1;
            if (bars <= maxBars) {
                return width;
            }
        }
    }
}

}  // namespace

DisplayTimeHistogram displayTimeHistogram(std::vector<DisplayTimeBin> bins, int maxBars) {
    DisplayTimeHistogram histogram;
    // If no counts remain, every field keeps its default.
    std::erase_if(bins, [](const DisplayTimeBin& bin) { return bin.count <= 0; });
    if (bins.empty()) {
        return histogram;
    }
    std::sort(bins.begin(), bins.end(),
              [](const DisplayTimeBin& a, const DisplayTimeBin& b) { return a.tenths < b.tenths; });
    std::int64_t total = 0;
    std::int64_t withinOneMs = 0;
    for (const DisplayTimeBin& bin : bins) {
        total += bin.count;
        if (bin.tenths >= -10 && bin.tenths < 10) {
            withinOneMs += bin.count;
        }
    }
    histogram.measured = total;
    histogram.lowestMs = static_cast<double>(bins.front().tenths) / 10;
    histogram.highestMs = static_cast<double>(bins.back().tenths + 1) / 10;
    // (total + 1) / 2 is the lower median rank: 2 of 4, or 3 of 5. Its tenth is reported at its
    // middle, so tenth 7 gives 0.75 ms.
    histogram.medianMs = (static_cast<double>(tenthAtRank(bins, (total + 1) / 2)) + 0.5) / 10;
    histogram.withinOneMsShare = static_cast<double>(withinOneMs) / static_cast<double>(total);

    // With fewer than 200 differences, outer is 0 and the bars span the whole range. With 1000,
    // outer is 5, so the five lowest and five highest fall outside the range.
    const std::int64_t outer = total / 200;  // half a percent on either side
    const std::int64_t low = tenthAtRank(bins, outer + 1);
    const std::int64_t high = tenthAtRank(bins, total - outer);
    const std::int64_t width = barWidth(low, high, std::max(maxBars, 1));
    const std::int64_t first = floorDiv(low, width);
    const std::int64_t last = floorDiv(high, width);
    const auto barCount = static_cast<std::size_t>(last - first + 1);
    histogram.bars.resize(barCount);
    for (std::size_t i = 0; i < barCount; ++i) {
        const std::int64_t from = (first + static_cast<std::int64_t>(i)) * width;
        histogram.bars[i].fromMs = static_cast<double>(from) / 10;
        histogram.bars[i].toMs = static_cast<double>(from + width) / 10;
    }
    for (const DisplayTimeBin& bin : bins) {
        const std::int64_t index = floorDiv(bin.tenths, width) - first;
        if (index < 0) {
            histogram.firstBarHoldsLower = true;
        } else if (index >= static_cast<std::int64_t>(barCount)) {
            histogram.lastBarHoldsHigher = true;
        }
        const auto at = static_cast<std::size_t>(
            std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(barCount) - 1));
        histogram.bars[at].count += bin.count;
    }
    return histogram;
}

}  // namespace rp::journal
