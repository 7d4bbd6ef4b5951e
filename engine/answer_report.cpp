// The report of each judged answer, and the measured display time it carries.

#include "engine/answer_report.h"

#include "engine/engine_steps.h"
#include "engine/operations.h"

namespace rp {

// Only a problem being answered takes the measurement; in any other phase the value is dropped.
void setMeasuredDisplayTime(TrainingState& state, std::chrono::microseconds shown) {
    if (phaseOf(state) == TrainingPhase::Answering) {
        state.problem.measuredDisplay = shown;
    }
}

namespace steps {

void reportAnswer(const TrainingState& state, Env& env) {
    if (env.answers == nullptr) {
        return;
    }
    AnswerReport report;
    report.charMode = state.problem.charMode;
    report.reverseMode = state.settings.reverseMode;
    report.shown = state.answerKey;
    report.digitCount = static_cast<int>(state.answerKey.size());  // digits and letters only
    report.requestedDisplay = state.problem.requestedDisplay;
    report.measuredDisplay = state.problem.measuredDisplay;
    report.typed = state.answerText;
    report.verdict = state.verdict;
    // elapsedTenths is in tenths of a second; the 100LL keeps the product in long long, and a
    // time-out's 1000 tenths gives 100000 ms.
    report.answerTime = std::chrono::milliseconds(100LL * state.elapsedTenths);
    const SeriesState& series = state.series;
    // check() decrements remaining only after this report, so remaining still counts the current
    // problem: length 5 with remaining 5 is position 1, remaining 1 is position 5. The guard drops
    // any position outside 1..length.
    const int position = series.length - series.remaining + 1;
    if (series.running && series.length > 0 && position >= 1 && position <= series.length) {
        report.series = SeriesPosition{position, series.length};
    }
    env.answers->answerJudged(report);
}

}  // namespace steps
}  // namespace rp
