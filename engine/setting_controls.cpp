// The main window's setting controls and the two reset operations.

#include "engine/engine_steps.h"
#include "engine/operations.h"
#include "engine/texts.h"

namespace rp {

void setAnswerText(TrainingState& state, std::string_view text) {
    state.answerText.assign(text);
    steps::refreshRemainingDigits(state);
}

void setDigitCountText(TrainingState& state, std::string_view text) {
    state.settings.digitCount.assign(text);
    steps::refreshRemainingDigits(state);
}

void setDisplaySecondsText(TrainingState& state, std::string_view text) {
    state.settings.displaySeconds.assign(text);
}

void setShowRemainingDigits(TrainingState& state, bool on) {
    state.settings.showRemainingDigits = on;
    steps::stopTimer(state, TimerId::RemainingDigits);
    state.statusText.clear();
}

void setShowRemainingTime(TrainingState& state, bool on) { state.settings.showRemainingTime = on; }

void setCharMode(TrainingState& state, CharMode mode) { state.settings.charMode = mode; }

void toggleReverseMode(TrainingState& state) {
    state.settings.reverseMode = !state.settings.reverseMode;
}

bool modeChangeAllowed(const TrainingState& state) { return state.controls.optionMenusVisible; }

bool clickCharModeLabel(TrainingState& state) {
    if (!modeChangeAllowed(state)) {
        return false;
    }
    CharMode& mode = state.settings.charMode;
    switch (mode) {
        case CharMode::Digits:
            mode = CharMode::Letters;
            break;
        case CharMode::Letters:
            mode = CharMode::Mixed;
            break;
        case CharMode::Mixed:
            mode = CharMode::Digits;
            break;
    }
    return true;
}

bool clickReverseModeLabel(TrainingState& state) {
    if (!modeChangeAllowed(state)) {
        return false;
    }
    toggleReverseMode(state);
    return true;
}

void clearpro(TrainingState& state) {
    // The reversed key stays the answer key read backwards: both are kept, so a later judgement
    // in either direction compares with the same problem.
    state.verdict = Verdict::None;
    state.answerClosedFlag = true;
    state.displayCancelFlag = true;
    state.score = 0;
    state.timeHistory = "!!?";
    state.lengthMismatchCount = 0;
    state.digitsProblemCount = 0;
    state.lettersProblemCount = 0;
    state.mixedProblemCount = 0;
    state.remainingDisplayTime = 0;
    state.remainingDisplayWhole.clear();
    steps::stopTimer(state, TimerId::RemainingTime, true);

    ControlStates& c = state.controls;
    c.optionMenusVisible = true;
    c.settingBoxesEnabled = true;
    c.checkBoxesEnabled = true;
    c.answerBoxLocked = true;
    c.defaultsButtonVisible = true;
    state.wrongMarkVisible = false;
    state.correctMarkVisible = false;

    const SettingsRecord defaults;
    state.settings.charMode = defaults.charMode;
    state.settings.reverseMode = defaults.reverseMode;
    state.settings.showRemainingDigits = defaults.showRemainingDigits;
    state.settings.showRemainingTime = defaults.showRemainingTime;

    steps::stopTimer(state, TimerId::EndOfDisplay);
    steps::stopTimer(state, TimerId::RemainingDigits);
    steps::stopTimer(state, TimerId::AnswerClock, true);

    state.correctCount = 0;
    state.wrongCount = 0;
    state.answeredCount = 0;
    state.settings.digitCount = defaults.digitCount;
    state.settings.displaySeconds = defaults.displaySeconds;
    state.elapsedTenths = 0;

    c.startVisible = true;
    c.checkVisible = false;
    c.answerBoxVisible = false;
    state.answerText.clear();
    state.displayVisible = true;
    state.displayText = texts::training::kStartPrompt;
    state.statusText.clear();
    state.accuracyText.clear();
    state.accuracyBarWidth = 15;
    c.defaultButton = DefaultButton::Start;

    steps::resetSeries(state);
    state.series.remainingVisible = false;
    // Timer6 stays: a pending pause tick finds the series off and only resets it.
}

void defaultpro(TrainingState& state) {
    const SettingsRecord defaults;
    SettingsRecord& settings = state.settings;
    settings.digitCount = defaults.digitCount;
    settings.displaySeconds = defaults.displaySeconds;
    settings.charMode = defaults.charMode;
    settings.reverseMode = defaults.reverseMode;
    if (settings.showRemainingDigits != defaults.showRemainingDigits) {
        // Ticking the check box runs its click.
        setShowRemainingDigits(state, defaults.showRemainingDigits);
    }
    settings.showRemainingTime = defaults.showRemainingTime;
    // Both keys stay: a later problem of a series may be on and still be answered, in reverse too
    // (emptying the reversed key alone judged the right reversed answer wrong, an empty one right).

    steps::resetSeries(state);
    state.series.remainingVisible = false;

    state.controls.startVisible = true;
    // A running indicator follows the new digit count.
    steps::refreshRemainingDigits(state);
}

}  // namespace rp
