#pragma once

// One judged answer as the journal keeps it, and the interface through which the trainer hands
// each judged answer over. Standard library only, so the training engine can report answers
// without knowing how (or whether) they are stored.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace rp::journal {

enum class CharMode { Digits, Letters, Mixed };
enum class Verdict { Correct, Wrong, TimedOut };

// The n-th problem of an automatic series of m problems (1 <= position <= length).
struct SeriesPlace {
    int position = 0;
    int length = 0;
    friend bool operator==(const SeriesPlace&, const SeriesPlace&) = default;
};

struct JudgedAnswer {
    std::chrono::system_clock::time_point answeredAt;  // when it was judged
    CharMode charMode = CharMode::Digits;
    bool reverseMode = false;
    int digitCount = 0;  // characters in the string shown
    std::chrono::microseconds requestedDisplay{0};
    // The program's own paint-to-hide of the string on the monotonic clock; absent when the
    // string was never seen painted (a covered window) or the time was not taken.
    std::optional<std::chrono::microseconds> measuredDisplay;
    std::string shown;  // the string shown, UTF-8
    std::string typed;  // the answer as typed, UTF-8 (what was typed when time ran out)
    Verdict verdict = Verdict::Wrong;
    std::chrono::milliseconds answerTime{0};
    std::optional<SeriesPlace> series;  // absent outside an automatic series

    friend bool operator==(const JudgedAnswer&, const JudgedAnswer&) = default;
};

// Where the trainer reports each judged answer (a check or a time-out), once, after judging it.
// Implementations must return at once: they are called on the thread that runs the training.
class AnswerRecorder {
  public:
    virtual ~AnswerRecorder() = default;
    virtual void record(const JudgedAnswer& answer) = 0;
};

// Returns the stable word used for a mode or verdict in exported files ("digits", "timeout" ...).
[[nodiscard]] const char* charModeWord(CharMode mode);
[[nodiscard]] const char* verdictWord(Verdict verdict);

}  // namespace rp::journal
