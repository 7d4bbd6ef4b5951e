#pragma once

// Operations of the training engine. Each runs to completion, changes the TrainingState and
// returns; the window renders the state afterwards. Platform edges come in through Env.
//
// Timers: operations start and stop the six timers by writing state.timers (setTimerInterval);
// a timer bank (QTimer-based in the window, engine/virtual_time.h in tests) restarts a timer when
// its generation changes and calls tick() for each of its ticks. Timer2 is never polled: the
// indicator follows setAnswerText() and setDigitCountText().

#include <chrono>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/feedback.h"
#include "engine/random_source.h"
#include "engine/training_state.h"

namespace rp {

class AnswerListener;

struct Env {
    Clock& clock;
    RandomSource& random;
    Feedback& feedback;
    // Told of every judged answer (engine/answer_report.h); null when nobody keeps them.
    AnswerListener* answers = nullptr;
};

// What the window must do besides rendering.
enum class TickOutcome {
    None,
    SeriesEnded,  // the series was reset: untick the settings dialog's series box (Check3) and
                  // hide its count box and caption
};

// Start button, Enter on the default Command1, menu `start` (F5). Also valid while a problem is
// shown or answered (that problem is abandoned without a verdict) and during a series pause (the
// pending pause tick is cancelled; a pending end-of-series reset is done at once, and then the
// result is SeriesEnded). A refusal beeps and leaves the message in statusText.
TickOutcome startpro(TrainingState& state, Env& env);

// Draws and presents one problem. REQUIRES: valid settings (callers validate).
void creationpro(TrainingState& state, Env& env);

// A tick of the given timer. Ticks of stopped timers and ticks the flags cancel do nothing.
TickOutcome tick(TrainingState& state, Env& env, TimerId id);

// Check button Command2. Does nothing unless the check button is shown (Answering).
void check(TrainingState& state, Env& env);

// The window hid the string after `shown` on screen (its paint to its hide on the monotonic
// clock); the report of this problem's answer carries it. Ignored unless the problem is being
// answered.
void setMeasuredDisplayTime(TrainingState& state, std::chrono::microseconds shown);

// The answer box's text changed (each keystroke); keeps the remaining-characters indicator current.
void setAnswerText(TrainingState& state, std::string_view text);

// The digit-count and display-time boxes changed (typing or picking).
void setDigitCountText(TrainingState& state, std::string_view text);
void setDisplaySecondsText(TrainingState& state, std::string_view text);

// Check1 / Check2 of the main window (also when set by the program). Check1 also stops the
// remaining-characters indicator and empties statusText. The window copies the values to the
// settings dialog's check boxes.
void setShowRemainingDigits(TrainingState& state, bool on);
void setShowRemainingTime(TrainingState& state, bool on);

// The settings dialog's mode options and reverse check box act on the main window at once.
void setCharMode(TrainingState& state, CharMode mode);
void toggleReverseMode(TrainingState& state);

// Whether a click on a mode label may act now (the options menu is shown).
[[nodiscard]] bool modeChangeAllowed(const TrainingState& state);

// Label8 / Label41 clicks. Return false (changing nothing) when modeChangeAllowed() is false; the
// window then shows "試行中は変更できません" (texts::training::kNotWhileRunning).
[[nodiscard]] bool clickCharModeLabel(TrainingState& state);
[[nodiscard]] bool clickReverseModeLabel(TrainingState& state);

// The part of clearpro / defaultpro after the user's Yes (the window asks
// texts::training::kConfirmClear / texts::training::kConfirmDefaults under
// texts::training::kConfirmTitle first). clearpro also wants the settings dialog's Option1 selected
// when the dialog exists.
void clearpro(TrainingState& state);
void defaultpro(TrainingState& state);

// The detailed settings dialog's OK.
struct SettingsDialogInput {
    std::string_view digitCount;      // SettingsDialog Combo1
    std::string_view displaySeconds;  // SettingsDialog Text2
    bool seriesEnabled = false;       // SettingsDialog Check3
    std::string_view seriesLength;    // SettingsDialog Text3
};
struct SettingsDialogResult {
    std::string message;  // for SettingsDialog Label3 ("" or a refusal, "OK" when armed)
    bool beep = false;    // a refusal beeps
    bool close = false;   // success closes the dialog
};
[[nodiscard]] SettingsDialogResult applySettingsDialog(TrainingState& state,
                                                       const SettingsDialogInput& input);

}  // namespace rp
