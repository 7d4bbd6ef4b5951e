// 10,000 problems through the training engine in virtual time: automatic series of 500 armed as
// the settings dialog's OK arms them, with seeded random settings changes, clears, defaults, menu
// starts and answers of every kind (right, wrong, wrong length, none until the time-out) between
// and during the problems. After every operation and tick the record must keep its standing rules,
// agree with what a user saw and did, and hold no text or timer that keeps growing.
//
// A failure names the seed and the last actions; RECALLPAD_LONGRUN_SEED=<n> repeats that run.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/invariants.h"
#include "engine/number_text.h"
#include "engine/operations.h"
#include "engine/texts.h"
#include "engine/training_state.h"
#include "engine/virtual_time.h"
#include "platform/fakes/fake_feedback.h"
#include "platform/linear_random.h"
#include "results/results_figures.h"

namespace rp {
namespace {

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
// Every text of the record but the history stays below this many bytes, and so does its buffer.
constexpr std::size_t kTextBound = 128;
constexpr std::size_t kRecentActions = 24;

// Texts a user may type or pick; the invalid ones are refused at the start or by the dialog.
constexpr std::array<std::string_view, 17> kDigitCounts = {
    "1",  "5",   "12",  "30", "05", "5.0",  " 7",   "1e1", "0",
    "31", "4.5", "abc", "",   "-3", "9e99", "1e-1", "３"};
constexpr std::array<std::string_view, 8> kSmallDisplayTimes = {"0.01",  "0.02", "0.05", ".03",
                                                                "0.015", "0.1x", "0.25", "1e-2"};
// "0.005" and "2e-3" pass the dialog (lowest 0.001) and are refused at the next start.
constexpr std::array<std::string_view, 8> kRefusedDisplayTimes = {"0.005", "2e-3", "0",  "61",
                                                                  "abc",   "",     "-1", "1e999"};
constexpr std::array<std::string_view, 11> kSeriesLengths = {"500", "2", "10",  "0",   "501", "2.5",
                                                             "",    "x", "499", "5e2", "1e9"};

std::uint64_t seedFromEnvironment() {
    if (const char* text = std::getenv("RECALLPAD_LONGRUN_SEED")) {
        return std::strtoull(text, nullptr, 10);
    }
    return 20261217;
}

std::string reversed(std::string_view text) { return {text.rbegin(), text.rend()}; }

// Characters as the answer box counts them (UTF-8 code points).
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// The same digits and letters in full width, as typed with the input method on.
std::string fullWidth(std::string_view text) {
    std::string wide;
    for (char c : text) {
        // U+FF10.. for digits, U+FF41.. for small letters: EF BC 90.. / EF BD 81..
        const bool digit = c >= '0' && c <= '9';
        const int code = digit ? 0xFF10 + (c - '0') : 0xFF41 + (c - 'a');
        wide += static_cast<char>(0xE0 | (code >> 12));
        wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        wide += static_cast<char>(0x80 | (code & 0x3F));
    }
    return wide;
}

// What the user saw and did since the last clear, kept apart from the engine's own record.
struct Observed {
    std::string shown;                 // the problem string the display showed
    std::int64_t answerOpenedAt = -1;  // virtual time the answer box opened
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

class LongRun {
  public:
    LongRun(std::uint64_t seed, const Profile& profile)
        : profile_(profile), seed_(seed), pick_(seed), random_(seed) {}

    // Runs until the profile's number of answers were judged or a rule broke; returns the first
    // failure.
    std::string run() {
        while (failure_.empty() && totalJudged_ < profile_.problems) {
            if (++steps_ > 3'000'000) {
                fail("the run does not come to an end");
                break;
            }
            step();
            after("step");
        }
        if (failure_.empty()) {
            checkEndFigures();
        }
        return failure_;
    }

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

    void note(std::string action) {
        if (recent_.size() == kRecentActions) {
            recent_.pop_front();
        }
        recent_.push_back(std::to_string(time_.now()) + "ms " + std::move(action));
    }

    // Clears, defaults and disarming end a series; they are rare enough for most series of 500
    // to run to their end.
    void step() {
        if (chance(profile_.endEarly)) {
            return endSeriesEarly();
        }
        if (chance(profile_.disturb)) {
            return disturb();
        }
        switch (phaseOf(state_)) {
            case TrainingPhase::Idle:
                return idle();
            case TrainingPhase::Presenting:
                return waitForPhaseChange("wait out the display");
            case TrainingPhase::Answering:
                return answering();
            case TrainingPhase::SeriesPause:
                return waitForPhaseChange("wait out the pause");
        }
    }

    void idle() {
        if (state_.timer(TimerId::SeriesPause).running() && chance(0.8)) {
            return waitForPhaseChange("wait for the series to end");
        }
        if (!startSettingsValid() && chance(0.5)) {
            return start("start with refused settings");
        }
        if (!startSettingsValid()) {
            note("fix the settings in the boxes");
            setDigitCountText(state_, "5");
            setDisplaySecondsText(state_, anyOf(kSmallDisplayTimes));
            return;
        }
        const bool armed = state_.series.armed == state_.settings.seriesLength;
        if (!state_.series.running && !armed) {
            return armSeries();
        }
        start("start");
    }

    void answering() {
        const int plan = upTo(100);
        if (plan == 0) {
            note("leave the answer to time out");
            const int before = timeOuts_;
            while (failure_.empty() && phaseOf(state_) == TrainingPhase::Answering &&
                   time_.advanceToNextTick()) {
            }
            if (timeOuts_ == before) {
                fail("the answer did not time out");
            }
            return;
        }
        const std::string key =
            state_.settings.reverseMode ? reversed(observed_.shown) : observed_.shown;
        std::string answer = key;
        if (plan < 15 && !answer.empty()) {
            note("answer wrong");
            char& c = answer.at(static_cast<std::size_t>(upTo(static_cast<int>(answer.size()))));
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : (c == '0' ? '1' : '0');
        } else if (plan < 18) {
            note("answer in full width");
            answer = fullWidth(answer);
        } else if (plan < 30) {
            note("answer with the wrong length");
            if (chance(0.5) && !answer.empty()) {
                answer.pop_back();
            } else {
                answer.append(static_cast<std::size_t>(upTo(45)) + 1, '7');
                answer.resize(std::min(answer.size(), kAnswerBoxMaxChars));
            }
        } else {
            note("answer right");
        }
        // Type it in a few bursts, thinking between them (whole characters at a time).
        std::size_t typed = 0;
        while (typed < answer.size() && phaseOf(state_) == TrainingPhase::Answering) {
            time_.advance(upTo(1500));
            if (!failure_.empty() || phaseOf(state_) != TrainingPhase::Answering) {
                return;
            }
            typed = std::min(answer.size(), typed + 1 + static_cast<std::size_t>(upTo(12)));
            while (typed < answer.size() &&
                   (static_cast<unsigned char>(answer[typed]) & 0xC0U) == 0x80U) {
                ++typed;
            }
            setAnswerText(state_, std::string_view(answer).substr(0, typed));
            after("typing");
        }
        if (answer.empty()) {
            setAnswerText(state_, "");
        }
        if (phaseOf(state_) == TrainingPhase::Answering) {
            note("check \"" + state_.answerText + "\"");
            check(state_, env_);
        }
    }

    void armSeries() {
        const std::string digits(anyOf(std::array<std::string_view, 5>{"1", "5", "12", "30", "8"}));
        const std::string seconds(anyOf(kSmallDisplayTimes));
        note("arm a series of " + std::string(profile_.seriesLength) + ", " + digits +
             " characters for " + seconds + " s");
        const SettingsDialogResult r =
            applySettingsDialog(state_, {digits, seconds, true, profile_.seriesLength});
        if (!r.close || r.beep || r.message != text::kDialogSeriesArmed) {
            fail("the dialog refused a valid series: " + r.message);
        }
    }

    void start(const char* what) {
        note(what);
        ++startsIn_.at(static_cast<std::size_t>(phaseOf(state_)));
        const bool armed = state_.series.armed == state_.settings.seriesLength &&
                           state_.settings.seriesLength != "1";
        if (startpro(state_, env_) == TickOutcome::SeriesEnded) {
            ++seriesEnded_;
        }
        if (phaseOf(state_) != TrainingPhase::Presenting) {
            ++refusedStarts_;
        } else if (armed) {
            // The armed series begins with this problem.
            seriesBeganWith_ = state_.series.remaining;
            seriesChecks_ = 0;
        }
    }

    void waitForPhaseChange(const char* what) {
        note(what);
        const TrainingPhase from = phaseOf(state_);
        const bool pausePending = state_.timer(TimerId::SeriesPause).running();
        while (failure_.empty() && phaseOf(state_) == from &&
               (from != TrainingPhase::Idle ||
                state_.timer(TimerId::SeriesPause).running() == pausePending) &&
               time_.advanceToNextTick()) {
        }
    }

    void endSeriesEarly() {
        const ControlStates& c = state_.controls;
        switch (upTo(3)) {
            case 0:
                note("clear");
                ++clearsIn_.at(static_cast<std::size_t>(phaseOf(state_)));
                clearpro(state_);
                observed_ = Observed{};
                ++clears_;
                return checkClearedRecord();
            case 1:
                if (c.defaultsButtonVisible || c.optionMenusVisible) {
                    note("defaults");
                    ++defaultsIn_.at(static_cast<std::size_t>(phaseOf(state_)));
                    defaultpro(state_);
                }
                return;
            default:
                if (c.optionMenusVisible) {
                    return randomDialog(false);
                }
                return;
        }
    }

    // Something a user may do at any moment the window allows it.
    void disturb() {
        const ControlStates& c = state_.controls;
        switch (upTo(12)) {
            case 0:
            case 1:
                return start("menu start");
            case 2:
                // Any OK with the series box ticked arms the series again, and the next Start
                // then counts it from the beginning: a rarer step, or few series would end.
                if (c.optionMenusVisible) {
                    return randomDialog(true);
                }
                return;
            case 3:
            case 4:
                if (c.settingBoxesEnabled) {
                    const std::string_view digits = anyOf(kDigitCounts);
                    note("pick digit count \"" + std::string(digits) + "\"");
                    setDigitCountText(state_, digits);
                }
                return;
            case 5:
                note("click the mode label");
                (void)clickCharModeLabel(state_);
                return;
            case 6:
                note("click the reverse label");
                (void)clickReverseModeLabel(state_);
                return;
            case 7:
                if (c.optionMenusVisible) {
                    const auto mode = static_cast<CharMode>(upTo(3));
                    note("dialog mode option " + std::to_string(static_cast<int>(mode)));
                    setCharMode(state_, mode);
                    if (chance(0.3)) {
                        note("dialog reverse box");
                        toggleReverseMode(state_);
                    }
                }
                return;
            case 8:
                if (c.checkBoxesEnabled || c.optionMenusVisible) {
                    note("tick the remaining-characters box");
                    setShowRemainingDigits(state_, !state_.settings.showRemainingDigits);
                }
                return;
            case 9:
                if (c.checkBoxesEnabled || c.optionMenusVisible) {
                    note("tick the remaining-time box");
                    setShowRemainingTime(state_, !state_.settings.showRemainingTime);
                }
                return;
            case 10:
                if (c.settingBoxesEnabled) {
                    const std::string_view digits = anyOf(kDigitCounts);
                    note("type digit count \"" + std::string(digits) + "\"");
                    setDigitCountText(state_, digits);
                }
                return;
            default:
                if (c.settingBoxesEnabled) {
                    const std::string_view seconds =
                        chance(0.5) ? anyOf(kSmallDisplayTimes) : anyOf(kRefusedDisplayTimes);
                    note("type display time \"" + std::string(seconds) + "\"");
                    setDisplaySecondsText(state_, seconds);
                }
                return;
        }
    }

    void randomDialog(bool series) {
        const std::string digits(anyOf(kDigitCounts));
        const std::string seconds(chance(0.7) ? anyOf(kSmallDisplayTimes)
                                              : anyOf(kRefusedDisplayTimes));
        const std::string length(anyOf(kSeriesLengths));
        note("dialog OK \"" + digits + "\" \"" + seconds + "\" " + (series ? "on" : "off") + " \"" +
             length + "\"");
        const SettingsDialogResult r =
            applySettingsDialog(state_, {digits, seconds, series, length});
        if (r.close == r.beep) {
            fail("the dialog neither closed nor refused with a beep");
        }
    }

    [[nodiscard]] bool startSettingsValid() const {
        return isValidDigitCount(state_.settings.digitCount) &&
               isValidDisplaySeconds(state_.settings.displaySeconds, kStartLowestDisplaySeconds);
    }

    // ---- the checks ----

    void onTick(TimerId id) {
        ++ticks_;
        const TickOutcome outcome = tick(state_, env_, id);
        if (outcome == TickOutcome::SeriesEnded) {
            ++seriesEnded_;
        }
        // Plain clock ticks change only the times: the cheap checks suffice for them.
        const bool plain = (id == TimerId::AnswerClock || id == TimerId::RemainingTime) &&
                           state_.answeredCount == last_.answered && phaseOf(state_) == lastPhase_;
        if (plain) {
            checkBounds();
        } else {
            after(id == TimerId::AnswerClock ? "answer clock tick" : "tick");
        }
    }

    // Everything that must hold after any operation or tick.
    void after(const char* event) {
        if (!failure_.empty()) {
            return;
        }
        for (const std::string& broken : invariantViolations(state_)) {
            fail(std::string(event) + ": " + broken);
        }
        checkBounds();
        followPhase(event);
        checkCounters(event);
        checkAnswerAids(event);
        lastPhase_ = phaseOf(state_);
        last_ = Counters::of(state_);
        lastSeriesRunning_ = state_.series.running;
        longestHistory_ = std::max(longestHistory_, state_.timeHistory.size());
        lastRemaining_ = state_.series.remaining;
    }

    // The answer clock and the remaining-characters indicator, computed from what the user did.
    void checkAnswerAids(const char* event) {
        if (phaseOf(state_) == TrainingPhase::Answering) {
            const auto tenths = static_cast<int>((time_.now() - observed_.answerOpenedAt) / 100);
            if (state_.elapsedTenths != tenths) {
                fail(std::string(event) + ": answer clock at " +
                     std::to_string(state_.elapsedTenths) + " tenths after " +
                     std::to_string(time_.now() - observed_.answerOpenedAt) + " ms");
            }
        }
        if (!state_.timer(TimerId::RemainingDigits).running()) {
            return;
        }
        const double r = textToNumber(state_.settings.digitCount) -
                         static_cast<double>(characters(state_.answerText));
        const std::string expected =
            r > 0 ? std::string(text::kRemainingBefore) + numberToPaddedText(r) +
                        std::string(text::kRemainingAfter)
            : r == 0 ? std::string(text::kLengthMatches)
                     : std::string(text::kLengthExceeded) + numberToPaddedText(r);
        if (state_.statusText != expected) {
            fail(std::string(event) + ": the indicator shows \"" + state_.statusText +
                 "\", not \"" + expected + "\"");
        }
    }

    // A series counts down one per check; a time-out leaves the count and starts no pause.
    void checkSeriesStep(const std::string& context, bool timedOut) {
        if (!lastSeriesRunning_) {
            return;
        }
        const SeriesState& series = state_.series;
        const bool pausing = state_.timer(TimerId::SeriesPause).running();
        if (timedOut) {
            if (!series.running || series.remaining != lastRemaining_ || pausing) {
                fail(context + ": a time-out moved the series on");
            }
            return;
        }
        ++seriesChecks_;
        if (!pausing) {
            return fail(context + ": no pause after a series check");
        }
        if (lastRemaining_ <= 1) {
            if (series.running) {
                fail(context + ": the series runs on after its last problem");
            }
            if (seriesBeganWith_ == profile_.seriesProblems &&
                seriesChecks_ == profile_.seriesProblems) {
                ++fullSeries_;
            }
            seriesBeganWith_ = 0;
        } else if (!series.running || series.remaining != lastRemaining_ - 1 ||
                   !series.pauseNoticeVisible) {
            fail(context + ": the series did not count down from " +
                 std::to_string(lastRemaining_));
        }
    }

    void followPhase(const char* event) {
        const TrainingPhase phase = phaseOf(state_);
        const TimerSetting& display = state_.timer(TimerId::EndOfDisplay);
        if (phase == TrainingPhase::Presenting && display.generation != problemGeneration_) {
            problemGeneration_ = display.generation;
            observed_.shown = state_.displayText;
            checkNewProblem();
        }
        if (phase == TrainingPhase::Answering && lastPhase_ != TrainingPhase::Answering) {
            observed_.answerOpenedAt = time_.now();
            if (state_.elapsedTenths != 0) {
                fail(std::string(event) + ": the answer clock did not start at 0");
            }
        }
    }

    void checkNewProblem() {
        const std::string& s = observed_.shown;
        const auto count = static_cast<std::size_t>(textToNumber(state_.settings.digitCount));
        if (s.size() != count) {
            fail("a problem of " + std::to_string(s.size()) + " characters for digit count \"" +
                 state_.settings.digitCount + "\"");
        }
        const auto fits = [mode = state_.settings.charMode](char c) {
            const bool digit = c >= '0' && c <= '9';
            const bool letter = c >= 'a' && c <= 'z';
            return mode == CharMode::Digits    ? digit
                   : mode == CharMode::Letters ? letter
                                               : digit || letter;
        };
        if (!std::all_of(s.begin(), s.end(), fits)) {
            fail("problem \"" + s + "\" mixes modes");
        }
        if (state_.settings.showRemainingDigits &&
            !state_.timer(TimerId::RemainingDigits).running()) {
            fail("the remaining-characters indicator did not start");
        }
        if (state_.series.running &&
            state_.series.remainingText != numberToText(state_.series.remaining)) {
            fail("the remaining count shows \"" + state_.series.remainingText + "\" for " +
                 std::to_string(state_.series.remaining));
        }
    }

    // A judgement (check or time-out) must be the one the user's answer deserves.
    void checkCounters(const char* event) {
        const Counters now = Counters::of(state_);
        if (now.answered == 0 && last_.answered > 0) {
            return;  // cleared
        }
        const std::string where(event);
        if (now.correct < last_.correct || now.wrong < last_.wrong ||
            now.mismatches < last_.mismatches || now.digits < last_.digits ||
            now.letters < last_.letters || now.mixed < last_.mixed ||
            now.historySize < last_.historySize) {
            return fail(where + ": a counter went back without a clear");
        }
        if (now.answered == last_.answered) {
            if (now.historySize != last_.historySize) {
                fail(where + ": the history changed alone");
            }
            return;
        }
        if (now.answered != last_.answered + 1) {
            return fail(where + ": several judgements at once");
        }

        const bool timedOut = state_.verdict == Verdict::TimedOut;
        const std::string key =
            state_.settings.reverseMode ? reversed(observed_.shown) : observed_.shown;
        const bool correct = state_.answerText == key;
        const int tenths =
            timedOut ? 999 : static_cast<int>((time_.now() - observed_.answerOpenedAt) / 100);
        std::string context = where + ": answer \"" + state_.answerText + "\" to \"" +
                              observed_.shown + "\"" +
                              (state_.settings.reverseMode ? " reversed" : "");
        if (timedOut) {
            ++timeOuts_;
            if (state_.elapsedTenths != 1000) {
                fail(context + ": time-out before 100 s");
            }
        }
        if ((now.correct - last_.correct == 1) != correct || state_.correctMarkVisible != correct ||
            state_.wrongMarkVisible == correct) {
            fail(context + (correct ? ": judged wrong" : ": judged right"));
        }
        const std::string entry = elapsedText(tenths) + "#?";
        if (!std::string_view(state_.timeHistory).ends_with(entry)) {
            fail(context + ": history ends \"" +
                 state_.timeHistory.substr(state_.timeHistory.size() -
                                           std::min<std::size_t>(12, state_.timeHistory.size())) +
                 "\", not \"" + entry + "\"");
        }
        const bool mismatch = characters(state_.answerText) != observed_.shown.size();
        if (now.mismatches - last_.mismatches != (mismatch ? 1 : 0)) {
            fail(context + ": length mismatch miscounted");
        }
        const auto mode = static_cast<std::size_t>(state_.settings.charMode);
        const std::array<int, 3> modeDelta = {now.digits - last_.digits,
                                              now.letters - last_.letters, now.mixed - last_.mixed};
        if (modeDelta.at(mode) != 1) {
            fail(context + ": counted under another mode");
        }
        if (state_.score != 100 * (state_.correctCount - state_.wrongCount)) {
            fail(context + ": score " + std::to_string(state_.score));
        }
        if (state_.accuracyBarWidth < 0 || state_.accuracyBarWidth > kAccuracyTrackTwips) {
            fail(context + ": the accuracy bar leaves its track");
        }

        if (!timedOut && state_.verdict != (correct ? Verdict::Correct : Verdict::Wrong)) {
            fail(context + ": the verdict line disagrees with the marks");
        }
        if (!state_.displayVisible || state_.displayText != observed_.shown ||
            !state_.statusText.empty()) {
            fail(context + ": the string is not shown again beside the verdict");
        }
        checkSeriesStep(context, timedOut);

        ++totalJudged_;
        ++observed_.judged;
        (correct ? observed_.correct : observed_.wrong) += 1;
        observed_.mismatches += mismatch ? 1 : 0;
        ++observed_.byMode.at(mode);
        observed_.tenthsSum += tenths;
    }

    // Nothing but the history may grow: every other text stays short, and so do their buffers.
    void checkBounds() {
        if (!failure_.empty()) {
            return;
        }
        const TrainingState& s = state_;
        const std::array<std::pair<const char*, const std::string*>, 12> texts = {{
            {"answerKey", &s.answerKey},
            {"reversedKey", &s.reversedKey},
            {"displayText", &s.displayText},
            {"answerText", &s.answerText},
            {"statusText", &s.statusText},
            {"remainingDisplayWhole", &s.remainingDisplayWhole},
            {"accuracyText", &s.accuracyText},
            {"seriesArmed", &s.series.armed},
            {"seriesRemainingText", &s.series.remainingText},
            {"digitCount", &s.settings.digitCount},
            {"displaySeconds", &s.settings.displaySeconds},
            {"seriesLength", &s.settings.seriesLength},
        }};
        for (const auto& [name, text] : texts) {
            if (text->size() >= kTextBound || text->capacity() >= kTextBound) {
                return fail(std::string(name) + " grew to " + std::to_string(text->size()) +
                            " bytes (buffer " + std::to_string(text->capacity()) + ")");
            }
        }
        if (characters(s.answerText) > kAnswerBoxMaxChars) {
            fail("answerText exceeds the answer box");
        }
        if (s.answerKey.size() > static_cast<std::size_t>(kHighestDigitCount)) {
            fail("answerKey exceeds 30 characters");
        }
        if (s.remainingDisplayTime < -0.2 || s.remainingDisplayTime > kHighestDisplaySeconds) {
            fail("remainingDisplayTime " + numberToText(s.remainingDisplayTime));
        }
        for (int i = 0; i < kTimerCount; ++i) {
            const int interval = s.timers.at(static_cast<std::size_t>(i)).intervalMs;
            if (interval < 0 || interval > 60'000) {
                fail("Timer" + std::to_string(i + 1) + " interval " + std::to_string(interval));
            }
        }
        if (const auto due = time_.nextDue(); due && *due - time_.now() > 60'000) {
            fail("a timer is due more than a minute ahead");
        }
        if (!feedback_.messages().empty()) {
            fail("a consistency message box: " + feedback_.messages().front().text);
        }
    }

    void checkClearedRecord() {
        if (state_.answeredCount != 0 || state_.timeHistory != "!!?" || state_.score != 0 ||
            phaseOf(state_) == TrainingPhase::Presenting ||
            phaseOf(state_) == TrainingPhase::Answering) {
            fail("clearing left results or a running problem");
        }
    }

    void checkEndFigures() {
        const TrainingState& s = state_;
        const auto same = [this](const char* what, long long engine, long long expected) {
            if (engine != expected) {
                fail(std::string("end figures: ") + what + " " + std::to_string(engine) +
                     ", the user judged " + std::to_string(expected));
            }
        };
        same("answeredCount", s.answeredCount, observed_.judged);
        same("correctCount", s.correctCount, observed_.correct);
        same("wrongCount", s.wrongCount, observed_.wrong);
        same("lengthMismatchCount", s.lengthMismatchCount, observed_.mismatches);
        same("digits", s.digitsProblemCount, observed_.byMode[0]);
        same("letters", s.lettersProblemCount, observed_.byMode[1]);
        same("mixed", s.mixedProblemCount, observed_.byMode[2]);
        const ResultsFigures figures = resultsFigures(s);
        if (figures.answered != numberToText(observed_.judged) ||
            figures.correct != numberToText(observed_.correct)) {
            fail("the results window shows " + figures.answered + " / " + figures.correct);
        }
        const double sum = historyTimeSum(s.timeHistory);
        if (std::abs(sum - static_cast<double>(observed_.tenthsSum) / 10) > 1e-6 * (1 + sum)) {
            fail("the history sums to " + numberToText(sum) + " s, the answers took " +
                 numberToText(static_cast<double>(observed_.tenthsSum) / 10) + " s");
        }
        if (observed_.judged > 0 && !figures.averageTimeText) {
            fail("no average input time");
        }
    }

    void fail(const std::string& what) {
        if (!failure_.empty()) {
            return;
        }
        failure_ = "seed " + std::to_string(seed_) + " (RECALLPAD_LONGRUN_SEED), step " +
                   std::to_string(steps_) + ", problem " + std::to_string(totalJudged_ + 1) + ": " +
                   what + "\nlast actions:";
        for (const std::string& action : recent_) {
            failure_ += "\n  " + action;
        }
    }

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

std::string perPhase(const std::array<int, 4>& counts) {
    return "idle " + std::to_string(counts[0]) + ", presenting " + std::to_string(counts[1]) +
           ", answering " + std::to_string(counts[2]) + ", pausing " + std::to_string(counts[3]);
}

bool inEveryPhase(const std::array<int, 4>& counts, int least) {
    return std::all_of(counts.begin(), counts.end(), [least](int n) { return n >= least; });
}

// Runs a profile and prints what it covered; returns the run for the coverage checks.
std::unique_ptr<LongRun> runProfile(const Profile& profile) {
    const std::uint64_t seed = seedFromEnvironment();
    auto run = std::make_unique<LongRun>(seed, profile);
    const std::string failure = run->run();
    EXPECT_EQ(failure, "");
    std::printf(
        "seed %llu: %d problems, %d series ended (%d of %d in %d checks), %d clears, %d "
        "time-outs, %d refused starts, %lld ticks, %.1f h virtual time\n",
        static_cast<unsigned long long>(seed), profile.problems, run->seriesEnded(),
        run->fullSeries(), profile.seriesProblems, profile.seriesProblems, run->clears(),
        run->timeOuts(), run->refusedStarts(), static_cast<long long>(run->ticks()),
        static_cast<double>(run->virtualMs()) / 3.6e6);
    std::printf("longest history %zu bytes\n", run->longestHistory());
    std::printf("starts while %s\nclears while %s\ndefaults while %s\n",
                perPhase(run->startsIn()).c_str(), perPhase(run->clearsIn()).c_str(),
                perPhase(run->defaultsIn()).c_str());
    return run;
}

TEST(LongRunTest, TenThousandProblemsInSeriesOf500KeepEveryRule) {
    const auto run = runProfile(kLongSeries);
    // The run must have met what it sets out to cover.
    EXPECT_GE(run->seriesEnded(), 5);
    EXPECT_GE(run->fullSeries(), 3);
    EXPECT_GE(run->clears(), 1);
    EXPECT_GE(run->timeOuts(), 20);
    EXPECT_GE(run->refusedStarts(), 3);
    EXPECT_TRUE(inEveryPhase(run->startsIn(), 5));
}

TEST(LongRunTest, BusyShortSeriesKeepEveryRule) {
    const auto run = runProfile(kBusyShortSeries);
    EXPECT_GE(run->fullSeries(), 20);
    EXPECT_TRUE(inEveryPhase(run->startsIn(), 5));
    EXPECT_TRUE(inEveryPhase(run->clearsIn(), 3));
    EXPECT_TRUE(inEveryPhase(run->defaultsIn(), 3));
}

}  // namespace
}  // namespace rp
