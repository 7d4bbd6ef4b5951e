#pragma once

// A long run of the training engine in virtual time: a seeded user (the driver, in
// long_run_driver.cpp) and an independent judge of every operation and tick (the checks, in
// long_run_checks.cpp).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/answer_report.h"
#include "engine/operations.h"
#include "engine/training_state.h"
#include "platform/linear_random.h"
#include "tests/doubles/fake_feedback.h"
#include "tests/doubles/virtual_time.h"

namespace rp::test::longrun {

// How a run goes: how many problems, the series it arms, and how often per step the user ends a
// series early (clear, defaults, disarming) or does anything else out of turn.
struct Profile {
    int problems;
    std::string_view seriesLength;
    int seriesProblems;
    double endEarly;
    double disturb;
};

// Series of 500 that mostly run to their end.
constexpr Profile kLongSeries{10'000, "500", 500, 0.0004, 0.03};
// Series of 3 with something out of turn at every few steps, so the rare moments come often:
// clearing or the defaults during each phase, starts during a pause.
constexpr Profile kBusyShortSeries{3'000, "3", 3, 0.03, 0.2};

constexpr std::size_t kAnswerBoxMaxChars = 40;  // Text3 takes at most 40 characters

// The seed of a run: RECALLPAD_LONGRUN_SEED when set, so that a failure can be repeated.
inline std::uint64_t seedFromEnvironment() {
    if (const char* text = std::getenv("RECALLPAD_LONGRUN_SEED")) {
        return std::strtoull(text, nullptr, 10);
    }
    return 20261217;
}

inline std::string reversed(std::string_view text) { return {text.rbegin(), text.rend()}; }

// Characters as the answer box counts them (UTF-8 code points).
inline std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// What the user saw and did since the last clear, kept apart from the engine's own record.
struct Observed {
    std::string shown;                                  // the problem string the display showed
    CharMode shownMode = CharMode::Digits;              // the mode it was drawn in
    std::string shownSeconds;                           // the display time set when it was drawn
    std::int64_t shownAt = -1;                          // virtual time it was drawn
    std::optional<std::chrono::microseconds> measured;  // handed over when it was hidden
    std::int64_t answerOpenedAt = -1;                   // virtual time the answer box opened
    int judged = 0;
    int correct = 0;
    int wrong = 0;
    int mismatches = 0;
    std::array<int, 3> byMode{};
    std::int64_t tenthsSum = 0;  // answer times recorded in the history
};

// Counters that may only grow between two clears.
struct Counters {
    int correct, wrong, answered, mismatches, digits, letters, mixed;
    std::size_t historySize;

    static Counters of(const TrainingState& s) {
        return {s.correctCount,        s.wrongCount,         s.answeredCount,
                s.lengthMismatchCount, s.digitsProblemCount, s.lettersProblemCount,
                s.mixedProblemCount,   s.timeHistory.size()};
    }
};

// The engine's last report, its texts copied.
struct KeptReport {
    AnswerReport report;
    std::string shown;
    std::string typed;
};

class LongRun final : private AnswerListener {
  public:
    // Every judged answer's report is checked against what the user saw and did, then handed to
    // `alsoTell` when given (it must outlive the run).
    LongRun(std::uint64_t seed, const Profile& profile, AnswerListener* alsoTell = nullptr)
        : profile_(profile), seed_(seed), pick_(seed), random_(seed), alsoTell_(alsoTell) {
        env_.answers = this;
    }

    // Runs until the profile's number of answers were judged or a rule broke; returns the first
    // failure.
    std::string run();

    [[nodiscard]] int clears() const { return clears_; }
    [[nodiscard]] int seriesEnded() const { return seriesEnded_; }
    [[nodiscard]] int fullSeries() const { return fullSeries_; }
    [[nodiscard]] std::size_t longestHistory() const { return longestHistory_; }
    [[nodiscard]] int timeOuts() const { return timeOuts_; }
    [[nodiscard]] int refusedStarts() const { return refusedStarts_; }
    [[nodiscard]] std::int64_t virtualMs() const { return time_.now(); }
    [[nodiscard]] std::int64_t ticks() const { return ticks_; }
    // Starts pressed in each phase (Idle, Presenting, Answering, SeriesPause).
    [[nodiscard]] const std::array<int, 4>& startsIn() const { return startsIn_; }
    [[nodiscard]] const std::array<int, 4>& clearsIn() const { return clearsIn_; }
    [[nodiscard]] const std::array<int, 4>& defaultsIn() const { return defaultsIn_; }

  private:
    // ---- the driver ----

    bool chance(double p) { return std::bernoulli_distribution(p)(pick_); }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(pick_); }
    template <class Table>
    std::string_view anyOf(const Table& table) {
        return table.at(static_cast<std::size_t>(upTo(static_cast<int>(table.size()))));
    }
    void note(std::string action);
    // Clears, defaults and disarming end a series; they are rare enough for most series of 500
    // to run to their end.
    void step();
    void idle();
    void answering();
    void armSeries();
    void start(const char* what);
    void waitForPhaseChange(const char* what);
    void endSeriesEarly();
    // Something a user may do at any moment the window allows it.
    void disturb();
    void randomDialog(bool series);
    [[nodiscard]] bool startSettingsValid() const;

    // ---- the checks ----

    void answerJudged(const AnswerReport& report) override;
    void onTick(TimerId id);
    // The window's part at the end of a display: the paint-to-hide it measured, made up here
    // from the virtual time the string was on and a few microseconds that differ per problem.
    void handOverMeasuredDisplay();
    // Everything that must hold after any operation or tick.
    void after(const char* event);
    // The answer clock and the remaining-characters indicator, computed from what the user did.
    void checkAnswerAids(const char* event);
    // A series counts down one per check; a time-out leaves the count and starts no pause.
    void checkSeriesStep(const std::string& context, bool timedOut);
    void followPhase(const char* event);
    void checkNewProblem();
    // A judgement (check or time-out) must be the one the user's answer deserves.
    void checkCounters(const char* event);
    // The judgement's report must say what the user saw and did.
    void checkReport(const std::string& context, bool timedOut, bool correct, int tenths);
    // Nothing but the history may grow: every other text stays short, and so do their buffers.
    void checkBounds();
    void checkClearedRecord();
    void checkEndFigures();
    void fail(const std::string& what);

    Profile profile_;
    std::uint64_t seed_;
    std::mt19937_64 pick_;
    TrainingState state_ = makeTrainingState();
    // The program's own random source, seeded: unlike the scripted fake it records nothing, so
    // the whole environment (six timer slots, one generator state, a beep count) stays fixed.
    LinearRandom random_;
    FakeFeedback feedback_;
    VirtualTime time_{state_.timers, [this](TimerId id) { onTick(id); }};
    Env env_{time_, random_, feedback_};

    AnswerListener* alsoTell_;
    KeptReport lastReport_;
    long long reports_ = 0;
    long long reportsSeen_ = 0;

    Observed observed_;
    Counters last_ = Counters::of(state_);
    TrainingPhase lastPhase_ = TrainingPhase::Idle;
    std::uint64_t problemGeneration_ = 0;
    std::deque<std::string> recent_;
    std::string failure_;
    long long steps_ = 0;
    std::int64_t ticks_ = 0;
    int totalJudged_ = 0;
    int clears_ = 0;
    int seriesEnded_ = 0;
    int timeOuts_ = 0;
    int refusedStarts_ = 0;
    bool lastSeriesRunning_ = false;
    int lastRemaining_ = 0;
    int seriesBeganWith_ = 0;  // 0 while no armed series has begun
    int seriesChecks_ = 0;
    std::size_t longestHistory_ = 0;
    int fullSeries_ = 0;  // series of the profile's length that took exactly that many checks
    std::array<int, 4> clearsIn_{};
    std::array<int, 4> defaultsIn_{};
    std::array<int, 4> startsIn_{};
};

}  // namespace rp::test::longrun
