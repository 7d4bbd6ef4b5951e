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

    state.settings.seriesLength = "1";
    state.series.remainingVisible = false;

    ControlStates& c = state.controls;
    c.optionMenusVisible = true;
    c.settingBoxesEnabled = true;
    c.checkBoxesEnabled = true;
    c.answerBoxLocked = true;
    c.defaultsButtonVisible = true;
    state.wrongMarkVisible = false;
    state.correctMarkVisible = false;

    state.settings.charMode = CharMode::Digits;
    state.settings.reverseMode = false;
    state.settings.showRemainingDigits = true;
    state.settings.showRemainingTime = true;

    steps::stopTimer(state, TimerId::EndOfDisplay);
    steps::stopTimer(state, TimerId::RemainingDigits);
    steps::stopTimer(state, TimerId::AnswerClock, true);

    state.correctCount = 0;
    state.wrongCount = 0;
    state.answeredCount = 0;
    state.settings.digitCount = "5";
    state.settings.displaySeconds = "2";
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

    SeriesState& s = state.series;
    s.running = false;
    s.armed = "0";
    s.pauseTicks = 0;
    s.remaining = 0;
    s.pauseNoticeVisible = false;
    state.settings.seriesMode = SeriesMode::Manual;
    // Timer6 stays: a pending pause tick finds the series off and only resets it.
}

void defaultpro(TrainingState& state) {
    SettingsRecord& settings = state.settings;
    settings.digitCount = "5";
    settings.displaySeconds = "2";
    settings.charMode = CharMode::Digits;
    settings.reverseMode = false;
    if (!settings.showRemainingDigits) {
        setShowRemainingDigits(state, true);  // ticking Check1 runs its click
    }
    settings.showRemainingTime = true;
    // Both keys stay: a later problem of a series may be on and still be answered, in reverse too
    // (emptying the reversed key alone judged the right reversed answer wrong, an empty one right).

    settings.seriesLength = "1";
    SeriesState& s = state.series;
    s.remainingVisible = false;
    s.running = false;
    s.armed = "0";
    s.pauseTicks = 0;
    s.remaining = 0;
    s.pauseNoticeVisible = false;
    settings.seriesMode = SeriesMode::Manual;

    state.controls.startVisible = true;
    // A running indicator follows the new digit count.
    steps::refreshRemainingDigits(state);
}

}  // namespace rp
