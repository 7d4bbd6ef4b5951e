/*
 * Checks a TrainingState for broken standing rules and describes each broken rule in one line of
 * text. invariantViolations runs the checks on the keys, counter sums and marks itself, then calls
 * the count, phase and series helpers in turn; all of them append to the same vector. No check
 * stops at the first failure, so one bad record can yield several lines, and an empty vector means
 * every rule held. The history count is parsed by hand in one pass because long runs check a
 * growing history after every step.
 */
#include "tests/doubles/invariants.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/engine_steps.h"

namespace rp::test {
namespace {

// Returns the number of entries of a history "!!", entries, "?", where each entry is an answer
// time as elapsedText writes it (optional blank, digits, optional "." and one digit) and a "#";
// nothing when the text is not such a history. One pass over plain characters: long runs check a
// history of thousands of entries after every step.
std::optional<std::size_t> historyEntryCount(std::string_view history) {
    // "!!?" is the shortest valid history and holds zero entries: p starts at the "?" and the loop
    // never runs.
    if (history.size() < 3 || !history.starts_with("!!") || !history.ends_with('?')) {
        return std::nullopt;
    }
    // p starts after "!!" and last points at the closing "?", so the "?" is never read as part of
    // an entry.
    const char* p = history.data() + 2;
    const char* const last = history.data() + history.size() - 1;  // the "?"
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t count = 0;
    while (p != last) {
        // At most one leading blank is skipped; a second blank falls to the digit check below and
        // fails.
        if (*p == ' ') {
            ++p;
        }
        const char* const whole = p;
        while (p != last && isDigit(*p)) {
            ++p;
        }
        // An entry needs at least one digit, so "!!#?" and "!!.5#?" are rejected here.
        if (p == whole) {
            return std::nullopt;
        }
        if (p != last && *p == '.') {
            // The dot must be followed by a digit; "12.#" fails here, and "12.34#" passes this
            // check but fails at the "#" check because only one digit is taken.
            if (++p == last || !isDigit(*p)) {
                return std::nullopt;
            }
            ++p;
        }
        // Trace of "!! 3.5#12#?": the blank is skipped, then "3", ".5" and "#" make entry 1, then
        // "12#" makes entry 2, p reaches the "?" and 2 is returned.
        if (p == last || *p != '#') {
            return std::nullopt;
        }
        ++p;
        ++count;
    }
    return count;
}

// Every judgement adds one history entry and one count to exactly one mode; only clearing takes
// any of them back, and it resets all of them together.
void addCountViolations(const TrainingState& state, std::vector<std::string>& broken) {
    // A negative count is clamped to zero so the cast to size_t cannot wrap to a huge number
    // before the comparison.
    const auto answered = static_cast<std::size_t>(std::max(state.answeredCount, 0));
    const std::optional<std::size_t> entries = historyEntryCount(state.timeHistory);
    // A malformed history gets its own message, and the entry-count comparison is skipped since
    // there is no count to compare.
    if (!entries) {
        broken.emplace_back("timeHistory \"" + state.timeHistory +
                            "\" is not \"!!\" entries \"?\"");
    } else if (*entries != answered) {
        broken.emplace_back("timeHistory holds " + std::to_string(*entries) +
                            " entries for answeredCount " + std::to_string(state.answeredCount));
    }
    // Each answered problem must be counted under exactly one of the three modes.
    const int byMode =
        state.digitsProblemCount + state.lettersProblemCount + state.mixedProblemCount;
    if (byMode != state.answeredCount) {
        broken.emplace_back("the counts by mode add up to " + std::to_string(byMode) +
                            ", not answeredCount " + std::to_string(state.answeredCount));
    }
    if (state.lengthMismatchCount > state.answeredCount) {
        broken.emplace_back("lengthMismatchCount exceeds answeredCount");
    }
    // The answer time is held in tenths of a second and may not exceed steps::kTimeOutTenths.
    if (state.elapsedTenths < 0 || state.elapsedTenths > steps::kTimeOutTenths) {
        broken.emplace_back("elapsedTenths " + std::to_string(state.elapsedTenths) +
                            " lies outside the answer time");
    }
}

// The controls and flags each phase fixes, whatever else happened on the way there.
void addPhaseViolations(const TrainingState& state, std::vector<std::string>& broken) {
    const ControlStates& c = state.controls;
    // require appends the message only when the condition is false; every requirement of the phase
    // is checked, so several can fail together.
    const auto require = [&broken](bool holds, const char* what) {
        if (!holds) {
            broken.emplace_back(what);
        }
    };
    // A cleared verdict means no verdict and neither mark shown; two phases require it.
    const bool verdictCleared =
        state.verdict == Verdict::None && !state.correctMarkVisible && !state.wrongMarkVisible;
    // The checks depend only on the phase phaseOf derives from the record; each case lists what
    // that phase fixes.
    switch (phaseOf(state)) {
        case TrainingPhase::Idle:
            require(c.startVisible && c.defaultButton == DefaultButton::Start,
                    "Idle without the start button as the default");
            require(!c.checkVisible, "Idle with the check button shown");
            require(c.settingBoxesEnabled && c.checkBoxesEnabled, "Idle with the settings locked");
            // The remaining-characters indicator must be stopped whenever no problem is in play.
            require(!state.timer(TimerId::RemainingDigits).running(),
                    "Idle with the remaining-characters indicator running");
            require(state.displayVisible, "Idle with the display hidden");
            break;
        case TrainingPhase::Presenting:
            require(!state.displayCancelFlag, "Presenting with the display cancelled");
            // While presenting, the display shows exactly the answer key.
            require(state.displayVisible && state.displayText == state.answerKey,
                    "Presenting without the problem on the display");
            require(!state.answerKey.empty(), "Presenting without a problem");
            require(c.defaultButton == DefaultButton::Inert && !c.checkVisible,
                    "Presenting with a live default button");
            require(c.answerBoxVisible && c.answerBoxLocked && state.answerText.empty(),
                    "Presenting without the empty, locked answer box");
            require(!c.settingBoxesEnabled && !c.checkBoxesEnabled && !c.defaultsButtonVisible,
                    "Presenting with the settings open");
            // The answer clock may only start once presenting ends.
            require(!state.timer(TimerId::AnswerClock).running(),
                    "Presenting with the answer clock running");
            require(verdictCleared, "Presenting beside a verdict");
            break;
        case TrainingPhase::Answering:
            require(!state.answerClosedFlag, "Answering with the answer closed");
            require(!state.displayVisible, "Answering with the problem on the display");
            require(c.checkVisible && c.defaultButton == DefaultButton::Check,
                    "Answering without the check button as the default");
            require(c.answerBoxVisible && !c.answerBoxLocked,
                    "Answering without an open answer box");
            require(!c.settingBoxesEnabled && !c.checkBoxesEnabled && !c.defaultsButtonVisible,
                    "Answering with the settings open");
            require(verdictCleared, "Answering beside a verdict");
            break;
        case TrainingPhase::SeriesPause:
            require(!c.startVisible && !c.checkVisible, "SeriesPause with a main button shown");
            require(state.series.pauseNoticeVisible, "SeriesPause without the pause notice");
            require(c.settingBoxesEnabled && c.checkBoxesEnabled && c.defaultsButtonVisible,
                    "SeriesPause with the settings locked");
            // During a pause the string and the answer just judged both stay visible.
            require(state.displayVisible && c.answerBoxVisible,
                    "SeriesPause without the string and the answer just judged");
            break;
    }
}

// A series counts down from at most the longest series the dialog arms; a running one always
// has its current problem to come.
void addSeriesViolations(const TrainingState& state, std::vector<std::string>& broken) {
    const SeriesState& s = state.series;
    // The count of problems left stays within 0..steps::kLongestSeries.
    if (s.remaining < 0 || s.remaining > steps::kLongestSeries) {
        broken.emplace_back("seriesRemaining " + std::to_string(s.remaining) + " lies outside 0.." +
                            std::to_string(steps::kLongestSeries));
    }
    if (s.running && s.remaining < 1) {
        broken.emplace_back("a series runs with no problem left");
    }
    // pauseTicks only ever holds 0 or 1.
    if (s.pauseTicks < 0 || s.pauseTicks > 1) {
        broken.emplace_back("pauseTicks " + std::to_string(s.pauseTicks) + " is not 0 or 1");
    }
}

}  // namespace

std::vector<std::string> invariantViolations(const TrainingState& state) {
    std::vector<std::string> broken;
    // Lengths are compared first because std::equal with one iterator for the second range reads
    // as many elements as the first range holds; equal lengths keep it within reversedKey.
    if (state.answerKey.size() != state.reversedKey.size()) {
        broken.emplace_back("answerKey \"" + state.answerKey + "\" and reversedKey \"" +
                            state.reversedKey + "\" differ in length");
    } else if (!std::equal(state.answerKey.begin(), state.answerKey.end(),
                           state.reversedKey.rbegin())) {
        broken.emplace_back("reversedKey \"" + state.reversedKey + "\" is not answerKey \"" +
                            state.answerKey + "\" reversed");
    }
    if (state.answeredCount != state.correctCount + state.wrongCount) {
        broken.emplace_back("answeredCount " + std::to_string(state.answeredCount) +
                            " is not correctCount " + std::to_string(state.correctCount) +
                            " + wrongCount " + std::to_string(state.wrongCount));
    }
    // One message covers all six counters, so it does not say which one went negative.
    if (state.correctCount < 0 || state.wrongCount < 0 || state.lengthMismatchCount < 0 ||
        state.digitsProblemCount < 0 || state.lettersProblemCount < 0 ||
        state.mixedProblemCount < 0) {
        broken.emplace_back("a counter is negative");
    }
    if (state.correctMarkVisible && state.wrongMarkVisible) {
        broken.emplace_back("both the correct and the wrong mark are shown");
    }
    // The helpers run in this fixed order, which sets the order of their messages after the ones
    // above.
    addCountViolations(state, broken);
    addPhaseViolations(state, broken);
    addSeriesViolations(state, broken);
    return broken;
}

}  // namespace rp::test
