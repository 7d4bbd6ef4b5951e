#pragma once

// Steps shared by several engine operations. Internal to the engine: the window calls only the
// operations of engine/operations.h.

#include "engine/operations.h"
#include "engine/training_state.h"

namespace rp::steps {

inline constexpr int kAnswerClockMs = 100;
inline constexpr int kRemainingTimeMs = 100;
inline constexpr int kSeriesPauseMs = 1000;
inline constexpr int kRemainingDigitsMs = 1;
inline constexpr int kTimeOutTenths = 1000;  // 100 seconds
// Problems of an automatic series, as the settings dialog accepts them.
inline constexpr int kShortestSeries = 2;
inline constexpr int kLongestSeries = 500;
inline constexpr double kFullBarWidth = 8535;

// Starts a timer: enabled, with the interval, counting from now.
void startTimer(TrainingState& state, TimerId id, int intervalMs);
// Stops a timer: interval 0 and, where the window also disables it, disabled.
void stopTimer(TrainingState& state, TimerId id, bool disable = false);

// Rewrites statusText from the digit count and the answer when the indicator runs (Timer2 set).
// Reuses statusText's storage: nothing is allocated once it has grown to its longest text.
void refreshRemainingDigits(TrainingState& state);

// Unlocks the setting boxes, enables the check boxes, shows Command5 and the option menus.
void giveSettingsBack(TrainingState& state);
// Ends the answer phase before a judgement (check or time-out): stops the answer clock and the
// indicator, gives the settings back, hides the check button and shows the string again.
void closeAnswer(TrainingState& state);

// Locks the settings for a running problem (the start's step 2 / the pause's step 4.5 controls).
void lockSettings(TrainingState& state);

// The judgement shared by the check and the time-out: key choice, verdict (unless
// keepVerdict), counters, marks, accuracy, default button, history, length mismatch, mode count.
void judge(TrainingState& state, bool keepVerdict);

// Tells env.answers (when set) of the answer just judged. Call after judge(), before the series
// moves on.
void reportAnswer(const TrainingState& state, Env& env);

// Puts the series back to "no series" (the end of a series, one second after its last check).
void resetSeries(TrainingState& state);

// The start's first four steps: reset traces, lock, validate. On refusal beeps, writes the message
// and gives the settings back, and returns false.
[[nodiscard]] bool prepareStart(TrainingState& state, Env& env);

// True when the settings pass the start's validation.
[[nodiscard]] bool startSettingsValid(const SettingsRecord& settings);

}  // namespace rp::steps
