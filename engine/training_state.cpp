/*
 * Builds the initial record, works out the phase from which timers are running, and sets timer
 * intervals so that a timer bank can tell that a timer was restarted.
 */
#include "engine/training_state.h"

#include "engine/texts.h"

namespace rp {

TrainingState makeTrainingState() {
    TrainingState state;
    state.displayText = std::string(texts::training::kStartPrompt);
    return state;
}

TrainingPhase phaseOf(const TrainingState& state) {
    // When several timers run at once, the series pause outranks the display, and the display
    // outranks answering.
    if (state.timer(TimerId::SeriesPause).running() && state.series.running) {
        return TrainingPhase::SeriesPause;
    }
    if (state.timer(TimerId::EndOfDisplay).running()) {
        return TrainingPhase::Presenting;
    }
    if (state.timer(TimerId::AnswerClock).running()) {
        return TrainingPhase::Answering;
    }
    return TrainingPhase::Idle;
}

void setTimerInterval(TrainingState& state, TimerId id, int intervalMs) {
    TimerSetting& t = state.timer(id);
    t.intervalMs = intervalMs;
    ++t.generation;
}

}  // namespace rp
