// startpro and creationpro: the step from Idle (or an abandoned problem) into Presenting.

#include <algorithm>
#include <cmath>

#include "engine/engine_steps.h"
#include "engine/number_text.h"
#include "engine/operations.h"
#include "engine/problem_generator.h"

namespace rp {

namespace {

// Timer1's interval: the display time in whole milliseconds, halves to even. A display too short to
// round to 1 ms still gets 1 ms, because an interval of 0 would never end the display.
int displayIntervalMs(double seconds) {
    const double ms = std::nearbyint(1000 * seconds);
    return static_cast<int>(std::clamp(ms, 1.0, 1000 * kHighestDisplaySeconds));
}

// A start while a problem is shown or answered drops that problem: no verdict, no count, and
// none of its timers may act on the new one.
void abandonProblem(TrainingState& state) {
    const TrainingPhase phase = phaseOf(state);
    if (phase != TrainingPhase::Presenting && phase != TrainingPhase::Answering) {
        return;
    }
    steps::stopTimer(state, TimerId::EndOfDisplay);
    steps::stopTimer(state, TimerId::AnswerClock, true);
    steps::stopTimer(state, TimerId::RemainingTime, true);
    steps::stopTimer(state, TimerId::RemainingDigits);
    state.controls.checkVisible = false;
    state.displayVisible = true;
}

// A start during a series pause replaces the pending pause tick. When that tick was to end the
// series (after its last check), the series ends now.
TickOutcome cancelSeriesPause(TrainingState& state) {
    if (!state.timer(TimerId::SeriesPause).running()) {
        return TickOutcome::None;
    }
    steps::stopTimer(state, TimerId::SeriesPause);
    if (state.series.running) {
        return TickOutcome::None;
    }
    steps::resetSeries(state);
    return TickOutcome::SeriesEnded;
}

}  // namespace

TickOutcome startpro(TrainingState& state, Env& env) {
    const TickOutcome outcome = cancelSeriesPause(state);
    abandonProblem(state);
    if (!steps::prepareStart(state, env)) {
        return outcome;
    }

    state.controls.answerBoxVisible = true;
    state.controls.optionMenusVisible = false;
    state.verdict = Verdict::None;
    state.answerText.clear();
    state.controls.startVisible = false;

    SeriesState& series = state.series;
    series.running = state.settings.seriesLength != "1";
    if (series.armed == state.settings.seriesLength) {
        series.armed = "off";
        series.remaining = static_cast<int>(textToNumber(state.settings.seriesLength));
        series.length = series.remaining;
    }
    series.remainingText = numberToText(series.remaining);

    creationpro(state, env);
    return outcome;
}

void creationpro(TrainingState& state, Env& env) {
    const SettingsRecord& settings = state.settings;
    const double count =
        std::clamp(textToNumber(settings.digitCount), 1.0, static_cast<double>(kMaxProblemLength));
    const double seconds = textToNumber(settings.displaySeconds);

    std::string forward =
        generateProblem(settings.charMode, static_cast<int>(count), env.clock, env.random);
    state.reversedKey.assign(forward.rbegin(), forward.rend());
    state.displayText = forward;
    state.answerKey = std::move(forward);
    state.problem.charMode = settings.charMode;
    state.problem.requestedDisplay = std::chrono::microseconds(std::llround(seconds * 1'000'000));
    state.problem.measuredDisplay.reset();

    steps::startTimer(state, TimerId::EndOfDisplay, displayIntervalMs(seconds));
    if (settings.showRemainingDigits) {
        steps::startTimer(state, TimerId::RemainingDigits, steps::kRemainingDigitsMs);
    } else {
        steps::stopTimer(state, TimerId::RemainingDigits);
    }
    if (settings.showRemainingTime) {
        steps::startTimer(state, TimerId::RemainingTime, steps::kRemainingTimeMs);
        state.remainingDisplayTime = roundToSignificant(seconds - 0.1, 15);
    }
    state.controls.defaultButton = DefaultButton::Inert;
    steps::refreshRemainingDigits(state);
}

}  // namespace rp
