// The check button: Answering -> Idle, or -> SeriesPause while a series continues.

#include "engine/engine_steps.h"
#include "engine/operations.h"

namespace rp {

void check(TrainingState& state, Env& env) {
    if (!state.controls.checkVisible) {
        return;
    }
    steps::closeAnswer(state);

    steps::judge(state, false);
    steps::reportAnswer(state, env);

    SeriesState& series = state.series;
    if (!series.running) {
        return;
    }
    if (series.remaining <= 1) {
        // The last problem: the pause tick one second later resets the series.
        series.running = false;
        series.armed.assign(1, '0');
        series.remainingVisible = false;
    } else {
        --series.remaining;
        state.controls.startVisible = false;
        series.pauseNoticeVisible = true;
    }
    steps::startTimer(state, TimerId::SeriesPause, steps::kSeriesPauseMs);
}

}  // namespace rp
