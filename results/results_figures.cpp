#include "results/results_figures.h"

#include <cmath>

#include "engine/number_text.h"

namespace rp {

AccuracyFigures accuracyFigures(int correct, int wrong) {
    AccuracyFigures figures;
    figures.rate = accuracyRate(correct, wrong);
    figures.text = numberToPaddedText(figures.rate) + "%";
    figures.barWidthTwips = figures.rate * kAccuracyTrackTwips / 100;
    return figures;
}

double historyTimeSum(std::string_view history) {
    // The history starts with "!!"; entries follow.
    const std::string_view entries = history.size() >= 2 ? history.substr(2) : std::string_view{};
    double sum = 0;
    std::size_t entryStart = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const char c = entries[i];
        if (c == '?') {
            break;
        }
        if (c == '#') {
            sum += textToNumber(entries.substr(entryStart, i - entryStart));
            entryStart = i + 1;
        }
    }
    return sum;
}

double averageInputTime(double sum, int answered) {
    // Each step is rounded to a double, so 2.3 ÷ 2 × 100 gives 114.99… and the average of 1.1 and
    // 1.2 truncates to 1.14; a wider intermediate would give 1.15.
    const double perAnswer = sum / answered;
    const double hundredths = perAnswer * 100;
    if (!std::isfinite(hundredths)) {
        // Beyond 1.8e306 the quotient has no hundredths to drop, and ×100 would overflow.
        return perAnswer;
    }
    return std::floor(hundredths) / 100;
}

ResultsFigures resultsFigures(const TrainingState& state) {
    ResultsFigures figures;
    figures.answered = numberToText(state.answeredCount);
    figures.correct = numberToText(state.correctCount);
    figures.wrong = numberToText(state.wrongCount);
    figures.lengthMismatch = numberToText(state.lengthMismatchCount);
    figures.score = numberToText(state.score);
    figures.digitsCount = numberToText(state.digitsProblemCount);
    figures.lettersCount = numberToText(state.lettersProblemCount);
    figures.mixedCount = numberToText(state.mixedProblemCount);

    if (state.correctCount + state.wrongCount == 0) {
        return figures;
    }
    figures.accuracy = accuracyFigures(state.correctCount, state.wrongCount);
    // answeredCount equals the number of judged answers, so it is not 0 here.
    if (state.answeredCount > 0) {
        figures.averageTimeText =
            numberToText(averageInputTime(historyTimeSum(state.timeHistory), state.answeredCount));
    }
    return figures;
}

}  // namespace rp
