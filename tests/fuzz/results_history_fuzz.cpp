// libFuzzer target for the results window's figures read back from the answer-time history:
// historyTimeSum, averageInputTime and resultsFigures. The first byte picks a raw history (any
// bytes) or one built as the engine writes it from fuzzed answer times.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/number_text.h"
#include "engine/training_state.h"
#include "results/results_figures.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

namespace {

void checkFigures(const rp::TrainingState& state) {
    const rp::ResultsFigures figures = rp::resultsFigures(state);
    require(figures.answered == rp::numberToText(state.answeredCount), "answered count shown");
    if (state.correctCount + state.wrongCount == 0) {
        require(!figures.accuracy && !figures.averageTimeText, "nothing judged, nothing derived");
        return;
    }
    require(figures.accuracy.has_value(), "judged problems give an accuracy");
    const double rate = figures.accuracy->rate;
    require(rate >= 0 && rate <= 100, "the accuracy is a percentage");
    require(figures.accuracy->barWidthTwips >= 0 &&
                figures.accuracy->barWidthTwips <= rp::kAccuracyTrackTwips,
            "the accuracy bar fits its track");
    if (figures.averageTimeText) {
        require(rp::isWholeTextNumber(*figures.averageTimeText), "the average reads as a number");
    }
}

void checkAverage(double sum, int answered) {
    const double average = rp::averageInputTime(sum, answered);
    const double exact = sum / answered;
    if (!std::isfinite(exact)) {
        return;
    }
    // Truncated to hundredths: never above the quotient (but for the last bit of ⌊q×100⌋÷100),
    // less than a hundredth below.
    require(average <= exact + 1e-12 * std::fabs(exact),
            "the average is truncated, not rounded up");
    require(exact - average < 0.01 + 1e-9 * std::fabs(exact), "the average loses < 0.01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rp::fuzz::FuzzInput in(data, size);
    rp::TrainingState state = rp::makeTrainingState();
    state.correctCount = in.inRange(0, 1000);
    state.wrongCount = in.inRange(0, 1000);
    state.answeredCount = state.correctCount + state.wrongCount;

    if (in.flag()) {
        // Any history at all: read without a crash or an overrun, whatever its length.
        state.timeHistory = std::string(in.rest());
        const double sum = rp::historyTimeSum(state.timeHistory);
        require(!std::isnan(sum), "the sum of a history is a number");
        // The two leading characters are not read, and nothing after the first "?" is.
        if (state.timeHistory.size() >= 2) {
            std::string other = state.timeHistory;
            other[0] = '?';
            other[1] = '#';
            require(rp::historyTimeSum(other) == sum, "the two leading characters are skipped");
            const auto stop = state.timeHistory.find('?', 2);
            if (stop != std::string::npos) {
                require(rp::historyTimeSum(state.timeHistory.substr(0, stop) + "?1#2#") == sum,
                        "the scan ends at the first ?");
            }
        }
        if (state.answeredCount > 0) {
            checkAverage(sum, state.answeredCount);
        }
        checkFigures(state);
        return 0;
    }

    // A history as the engine writes it: "!!" then elapsedText(t) + "#" per answer, then "?".
    state.timeHistory = "!!";
    long long tenths = 0;
    int entries = 0;
    while (!in.empty()) {
        const int t = in.inRange(0, 65535);
        state.timeHistory += rp::elapsedText(t);
        state.timeHistory += '#';
        tenths += t;
        ++entries;
    }
    state.timeHistory += '?';
    const double sum = rp::historyTimeSum(state.timeHistory);
    require(std::fabs(sum - static_cast<double>(tenths) / 10.0) < 1e-6 * (1 + sum),
            "the sum of a written history is the sum of its times");
    // Text after the last "#" is no entry.
    require(rp::historyTimeSum(state.timeHistory.substr(0, state.timeHistory.size() - 1) + "7.5") ==
                sum,
            "text after the last # is not counted");
    if (entries > 0) {
        state.correctCount = entries;
        state.wrongCount = 0;
        state.answeredCount = entries;
        checkAverage(sum, entries);
        const rp::ResultsFigures figures = rp::resultsFigures(state);
        require(figures.averageTimeText.has_value(), "answers give an average time");
        require(rp::textToNumber(*figures.averageTimeText) <= 6553.5,
                "the average is at most the longest time");
    }
    checkFigures(state);
    return 0;
}
