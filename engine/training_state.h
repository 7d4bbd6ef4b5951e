#pragma once

// The training engine's record.
//
// The main window owns one TrainingState for the life of the program. Every user action and every
// timer tick is an operation (engine/operations.h) that changes this record; the window then
// renders it. The record therefore carries, besides the problem, the counters and the series, the
// state of every main-window control that changes with the phase (visibility, enabled, locked,
// default button) and the six timer intervals (0 = stopped). Modes are enums and flags booleans;
// the exact texts the user sees are produced by engine/texts.h.
//
// Rendering: verdict -> texts::training::verdictCaption (Label6), elapsedTenths -> elapsedText
// (Label20), counters and score -> numberToText, modes -> texts::training::*Caption and
// texts::training::*Colours, the phase -> phaseOf(). Hidden state labels show flags as "y"/"0" and
// seriesRunning as "on"/"off".
//
// Nothing here depends on a GUI toolkit.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/settings_record.h"

namespace rp {

enum class TrainingPhase { Idle, Presenting, Answering, SeriesPause };

// Which of the three stacked main buttons Enter presses.
enum class DefaultButton {
    Start,  // Command1 "開　始"
    Check,  // Command2 "照　合"
    Inert,  // Command6, hidden and without click handling, while the string is shown
};

enum class Verdict { None, Correct, Wrong, TimedOut };

// Timers of the main window, in the order of their names Timer1 .. Timer6.
enum class TimerId : int {
    EndOfDisplay = 0,  // Timer1
    RemainingDigits,   // Timer2 (a flag here: the indicator follows keystrokes, nothing polls)
    StartUp,           // Timer3
    AnswerClock,       // Timer4
    RemainingTime,     // Timer5
    SeriesPause,       // Timer6
};
inline constexpr int kTimerCount = 6;

struct TimerSetting {
    int intervalMs = 0;  // 0 = stopped
    bool enabled = true;
    // Bumped each time an operation sets the interval, so a timer bank knows to restart the timer
    // even when the value is unchanged (setting an interval restarts the countdown).
    std::uint64_t generation = 0;

    [[nodiscard]] bool running() const { return enabled && intervalMs > 0; }
};

// Controls of the main window whose state depends on the phase.
struct ControlStates {
    bool startVisible = true;   // Command1
    bool checkVisible = false;  // Command2
    DefaultButton defaultButton = DefaultButton::Start;
    bool answerBoxVisible = false;      // Text3
    bool answerBoxLocked = false;       // Text3 read-only
    bool settingBoxesEnabled = true;    // Combo1 and Text2: unlocked and enabled, or neither
    bool checkBoxesEnabled = true;      // Check1 and Check2
    bool defaultsButtonVisible = true;  // Command5 "初期値"
    bool optionMenusVisible = true;     // menus optionsm and design
};

struct SeriesState {
    bool running = false;             // seriesRunning "on"/"off"
    std::string armed = "0";          // seriesArmed: "0", "off", or the armed length as text
    int remaining = 0;                // seriesRemaining
    int length = 0;                   // the count `remaining` started from; 0 when none did
    std::string remainingText = "0";  // seriesRemainingText (Label32)
    bool remainingVisible = false;    // Label32 and its caption "残り問題数 :"
    int pauseTicks = 0;
    bool pauseNoticeVisible = false;  // Label37 "しばらくお待ちください。"
};

// The current problem as it was drawn, for the report of its answer: the settings may change
// while a later problem of a series is on, and the window measures the display.
struct ProblemFacts {
    CharMode charMode = CharMode::Digits;
    std::chrono::microseconds requestedDisplay{0};
    std::optional<std::chrono::microseconds> measuredDisplay;  // paint to hide, from the window
};

struct TrainingState {
    SettingsRecord settings;

    // Current problem
    std::string answerKey;
    std::string reversedKey;
    ProblemFacts problem;
    std::string displayText;  // set to the start prompt by makeTrainingState()
    bool displayVisible = true;
    std::string answerText;
    Verdict verdict = Verdict::None;  // verdictText; the marks say right or wrong after a time-out
    std::string statusText;
    bool correctMarkVisible = false;
    bool wrongMarkVisible = false;
    bool displayCancelFlag = false;  // "y" = true
    bool answerClosedFlag = false;   // "y" = true
    int elapsedTenths = 0;
    double remainingDisplayTime = 0;
    std::string remainingDisplayWhole;

    // Counters and results
    int correctCount = 0;
    int wrongCount = 0;
    int answeredCount = 0;
    int score = 0;
    std::string accuracyText;
    double accuracyBarWidth = 15;  // twips
    std::string timeHistory = "!!?";
    int lengthMismatchCount = 0;
    int digitsProblemCount = 0;
    int lettersProblemCount = 0;
    int mixedProblemCount = 0;

    SeriesState series;
    ControlStates controls;
    std::array<TimerSetting, kTimerCount> timers{};

    [[nodiscard]] TimerSetting& timer(TimerId id) { return timers.at(static_cast<int>(id)); }
    [[nodiscard]] const TimerSetting& timer(TimerId id) const {
        return timers.at(static_cast<int>(id));
    }
};

// Returns the record of a freshly loaded main window.
[[nodiscard]] TrainingState makeTrainingState();

// Returns the phase the controls show (the phase is derived, not stored).
[[nodiscard]] TrainingPhase phaseOf(const TrainingState& state);

// Sets a timer's interval (0 stops it) and marks it restarted.
void setTimerInterval(TrainingState& state, TimerId id, int intervalMs);

// Returns false for Timer2: the remaining-characters indicator is refreshed by the operations that
// change the answer or the digit count, so a timer bank never delivers its ticks. Its interval
// still reads 1 while the indicator is on.
[[nodiscard]] constexpr bool isPolledTimer(TimerId id) { return id != TimerId::RemainingDigits; }

}  // namespace rp
