#pragma once

// The engine's report of each judged answer (a check or the 100-second time-out), for whoever
// keeps a record of answers beyond the run. The engine makes it once per judgement, right after
// judging, and never while a string is on screen.

#include <chrono>
#include <optional>
#include <string_view>

#include "engine/settings_record.h"
#include "engine/training_state.h"

namespace rp {

// The n-th problem of an automatic series of m problems (1 <= position <= length).
struct SeriesPosition {
    int position = 0;
    int length = 0;
    friend bool operator==(const SeriesPosition&, const SeriesPosition&) = default;
};

struct AnswerReport {
    CharMode charMode = CharMode::Digits;  // the mode the string was drawn in
    bool reverseMode = false;              // as the answer was judged
    int digitCount = 0;                    // characters of the string shown
    // The display time set when the string was drawn.
    std::chrono::microseconds requestedDisplay{0};
    // The string's paint-to-hide as the window measured it (setMeasuredDisplayTime); absent when
    // it was not measured.
    std::optional<std::chrono::microseconds> measuredDisplay;
    // Both views point into the record and hold only during answerJudged(): copy what you keep.
    std::string_view shown;            // the string shown, forward
    std::string_view typed;            // the answer as typed (what was typed when the time ran out)
    Verdict verdict = Verdict::Wrong;  // Correct, Wrong or TimedOut
    // The answer clock at the judgement, in its tenths of a second; 100 s for a time-out.
    std::chrono::milliseconds answerTime{0};
    std::optional<SeriesPosition> series;  // absent outside an automatic series
};

// Receives the reports. Called on the thread that runs the engine, inside the operation: an
// implementation must return at once and must not call back into the engine.
class AnswerListener {
  public:
    virtual ~AnswerListener() = default;
    virtual void answerJudged(const AnswerReport& report) = 0;
};

}  // namespace rp
