// The timer ticks: end of display, remaining display time, answer clock (with the time-out) and
// the series pause.

#include <algorithm>
#include <cmath>

#include "engine/engine_steps.h"
#include "engine/number_text.h"
#include "engine/operations.h"

namespace rp {

namespace {

// Timer1: Presenting -> Answering.
void endOfDisplay(TrainingState& state) {
    if (state.displayCancelFlag) {
        return;
    }
    state.controls.checkVisible = true;
    state.controls.answerBoxLocked = false;
    steps::startTimer(state, TimerId::AnswerClock, steps::kAnswerClockMs);
    state.displayVisible = false;
    steps::stopTimer(state, TimerId::EndOfDisplay);
    state.controls.answerBoxVisible = true;
    state.controls.defaultButton = DefaultButton::Check;
}

// Timer5: the large countdown digits.
void remainingTime(TrainingState& state) {
    const double v = state.remainingDisplayTime;
    if (v <= 0) {
        steps::stopTimer(state, TimerId::RemainingTime, true);
    }
    // The last tick of a display time that is not a whole number of tenths finds v just below 0;
    // the countdown shows "0" then rather than "-1".
    state.remainingDisplayWhole = numberToText(std::floor(std::max(v, 0.0)));
    state.remainingDisplayTime = roundToSignificant(v - 0.1, 15);
}

// The 100-second time-out: judged like a check, without the series hand-over.
void timeOut(TrainingState& state) {
    state.verdict = Verdict::TimedOut;
    steps::closeAnswer(state);
    steps::judge(state, true);
}

// Timer4: counts tenths; the 1000th tick times the answer out. The history records the time shown
// before that tick (99.9); the report, made once the clock shows 100.0, the full 100 seconds.
void answerClock(TrainingState& state, Env& env) {
    if (state.answerClosedFlag) {
        return;
    }
    const int t = state.elapsedTenths + 1;
    const bool timedOut = t >= steps::kTimeOutTenths;
    if (timedOut) {
        timeOut(state);
    }
    state.elapsedTenths = t;
    if (timedOut) {
        steps::reportAnswer(state, env);
    }
}

// Timer6: one second after a check during a series.
TickOutcome seriesPause(TrainingState& state, Env& env) {
    SeriesState& series = state.series;
    ++series.pauseTicks;
    steps::stopTimer(state, TimerId::SeriesPause);
    if (!series.running) {
        steps::resetSeries(state);
        return TickOutcome::SeriesEnded;
    }
    // The settings were editable during the pause; the next problem needs what a start needs.
    // A refusal looks like a refused start, and the next Start continues the series.
    if (!steps::startSettingsValid(state.settings)) {
        (void)steps::prepareStart(state, env);
        return TickOutcome::None;
    }
    series.remainingText = numberToText(series.remaining);
    series.pauseNoticeVisible = false;
    creationpro(state, env);
    series.pauseTicks = 0;
    state.answerText.clear();
    state.displayCancelFlag = false;
    state.answerClosedFlag = false;
    steps::lockSettings(state);
    state.verdict = Verdict::None;
    steps::refreshRemainingDigits(state);
    return TickOutcome::None;
}

}  // namespace

TickOutcome tick(TrainingState& state, Env& env, TimerId id) {
    if (!state.timer(id).running()) {
        return TickOutcome::None;
    }
    switch (id) {
        case TimerId::EndOfDisplay:
            endOfDisplay(state);
            break;
        case TimerId::RemainingDigits:
            steps::refreshRemainingDigits(state);
            break;
        case TimerId::StartUp:
            break;  // the start-up sequence belongs to the window
        case TimerId::AnswerClock:
            answerClock(state, env);
            break;
        case TimerId::RemainingTime:
            remainingTime(state);
            break;
        case TimerId::SeriesPause:
            return seriesPause(state, env);
    }
    return TickOutcome::None;
}

}  // namespace rp
