// The long run's judge: after every operation and tick the record must keep its standing rules,
// agree with what the user saw and did, and hold no text or timer that keeps growing.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "results/results_figures.h"
#include "tests/doubles/invariants.h"
#include "tests/longrun/long_run.h"

namespace rp::test::longrun {
namespace {

// Every text of the record but the history stays below this many bytes, and so does its buffer.
constexpr std::size_t kTextBound = 128;

}  // namespace

// The report's shown and typed texts are first copied into this object's own strings, and the
// stored report is then pointed at those copies, so checkReport reads them later through
// lastReport_ rather than through the caller's report.
void LongRun::answerJudged(const AnswerReport& report) {
    ++reports_;
    lastReport_.shown.assign(report.shown);
    lastReport_.typed.assign(report.typed);
    lastReport_.report = report;
    lastReport_.report.shown = lastReport_.shown;
    lastReport_.report.typed = lastReport_.typed;
    // Forwarding happens only after the report has been recorded here, so the run's own checks see
    // every report whether or not another listener is attached.
    if (alsoTell_ != nullptr) {
        alsoTell_->answerJudged(report);
    }
}

void LongRun::onTick(TimerId id) {
    ++ticks_;
    const TrainingPhase before = phaseOf(state_);
    const TickOutcome outcome = tick(state_, env_, id);
    if (outcome == TickOutcome::SeriesEnded) {
        ++seriesEnded_;
    }
    // The measured display time is handed over only on the tick that ends the display and moves
    // the problem from Presenting to Answering, as the running window measures it at that moment.
    if (id == TimerId::EndOfDisplay && before == TrainingPhase::Presenting &&
        phaseOf(state_) == TrainingPhase::Answering) {
        handOverMeasuredDisplay();
    }
    // Plain clock ticks change only the times: the cheap checks suffice for them.
    const bool plain = (id == TimerId::AnswerClock || id == TimerId::RemainingTime) &&
                       state_.answeredCount == last_.answered && phaseOf(state_) == lastPhase_;
    // last_ and lastPhase_ are refreshed only by after(), so a plain tick compares against the
    // last full check; a tick that judges an answer or changes the phase is never treated as
    // plain.
    if (plain) {
        checkBounds();
    } else {
        after(id == TimerId::AnswerClock ? "answer clock tick" : "tick");
    }
}

// Everything that must hold after any operation or tick.
void LongRun::after(const char* event) {
    // fail() keeps only the first failure, so once one is recorded the remaining checks are
    // skipped.
    if (!failure_.empty()) {
        return;
    }
    for (const std::string& broken : invariantViolations(state_)) {
        fail(std::string(event) + ": " + broken);
    }
    // followPhase must run before checkAnswerAids, because it records answerOpenedAt for a problem
    // that has just opened its answer, and the clock check measures from that moment.
    checkBounds();
    followPhase(event);
    checkCounters(event);
    checkAnswerAids(event);
    // These snapshots are the baseline the next call of after() compares against.
    lastPhase_ = phaseOf(state_);
    last_ = Counters::of(state_);
    lastSeriesRunning_ = state_.series.running;
    longestHistory_ = std::max(longestHistory_, state_.timeHistory.size());
    lastRemaining_ = state_.series.remaining;
}

// The answer clock and the remaining-characters indicator, computed from what the user did.
void LongRun::checkAnswerAids(const char* event) {
    if (phaseOf(state_) == TrainingPhase::Answering) {
        // Whole tenths of the simulated milliseconds since the answer opened, rounded down: for
        // example 2350 ms gives 23.
        const auto tenths = static_cast<int>((time_.now() - observed_.answerOpenedAt) / 100);
        if (state_.elapsedTenths != tenths) {
            fail(std::string(event) + ": answer clock at " + std::to_string(state_.elapsedTenths) +
                 " tenths after " + std::to_string(time_.now() - observed_.answerOpenedAt) + " ms");
        }
    }
    if (!state_.timer(TimerId::RemainingDigits).running()) {
        return;
    }
    // For example, digit count "12" with 9 characters typed gives r = 3 and the before/after text
    // around 3; 12 typed gives the match text; 14 typed gives r = -2 and the exceeded text
    // followed by -2.
    const double r = textToNumber(state_.settings.digitCount) -
                     static_cast<double>(characters(state_.answerText));
    const std::string expected =
        r > 0 ? std::string(texts::training::kRemainingBefore) + numberToPaddedText(r) +
                    std::string(texts::training::kRemainingAfter)
        : r == 0 ? std::string(texts::training::kLengthMatches)
                 : std::string(texts::training::kLengthExceeded) + numberToPaddedText(r);
    if (state_.statusText != expected) {
        fail(std::string(event) + ": the indicator shows \"" + state_.statusText + "\", not \"" +
             expected + "\"");
    }
}

// A series counts down one per check; a time-out leaves the count and starts no pause.
void LongRun::checkSeriesStep(const std::string& context, bool timedOut) {
    // Only a judgement made while a series was running at the previous check can step that series.
    if (!lastSeriesRunning_) {
        return;
    }
    const SeriesState& series = state_.series;
    const bool pausing = state_.timer(TimerId::SeriesPause).running();
    // A time-out must leave the series running with the same remaining count and no pause timer.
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
    // A remaining count of 1 before this check means this was the series' last problem. The series
    // counts as full only if it began at the profile's length and every one of its checks was
    // seen: for example, it began at 500 and seriesChecks_ reached 500.
    if (lastRemaining_ <= 1) {
        if (series.running) {
            fail(context + ": the series runs on after its last problem");
        }
        if (seriesBeganWith_ == profile_.seriesProblems &&
            seriesChecks_ == profile_.seriesProblems) {
            ++fullSeries_;
        }
        // Reset so that a later series is counted only from a start seen by start().
        seriesBeganWith_ = 0;
    } else if (!series.running || series.remaining != lastRemaining_ - 1 ||
               !series.pauseNoticeVisible) {
        fail(context + ": the series did not count down from " + std::to_string(lastRemaining_));
    }
}

void LongRun::handOverMeasuredDisplay() {
    // Adds 0 to 996 microseconds, taken from the tick count, so the measured time is not a whole
    // number of milliseconds. The same value is kept in observed_.measured for checkReport to
    // compare with.
    const auto jitter = std::chrono::microseconds(static_cast<std::int64_t>(ticks_ % 997));
    observed_.measured = std::chrono::milliseconds(time_.now() - observed_.shownAt) + jitter;
    setMeasuredDisplayTime(state_, *observed_.measured);
}

void LongRun::followPhase(const char* event) {
    const TrainingPhase phase = phaseOf(state_);
    const TimerSetting& display = state_.timer(TimerId::EndOfDisplay);
    // A new problem is recognised by the display timer's generation changing while presenting.
    // What was shown is recorded together with the mode and display seconds in force at that
    // moment, because the user may change the settings before the answer is judged.
    if (phase == TrainingPhase::Presenting && display.generation != problemGeneration_) {
        problemGeneration_ = display.generation;
        observed_.shown = state_.displayText;
        observed_.shownMode = state_.settings.charMode;
        observed_.shownSeconds = state_.settings.displaySeconds;
        observed_.shownAt = time_.now();
        // The measured time stays empty until handOverMeasuredDisplay runs at the end of the
        // display.
        observed_.measured.reset();
        checkNewProblem();
    }
    // Only the transition into Answering sets the opening time; staying in Answering keeps the
    // earlier one.
    if (phase == TrainingPhase::Answering && lastPhase_ != TrainingPhase::Answering) {
        observed_.answerOpenedAt = time_.now();
        if (state_.elapsedTenths != 0) {
            fail(std::string(event) + ": the answer clock did not start at 0");
        }
    }
}

void LongRun::checkNewProblem() {
    const std::string& s = observed_.shown;
    const auto count = static_cast<std::size_t>(textToNumber(state_.settings.digitCount));
    if (s.size() != count) {
        fail("a problem of " + std::to_string(s.size()) + " characters for digit count \"" +
             state_.settings.digitCount + "\"");
    }
    // Digits mode accepts only 0–9, letters mode only a–z, and the third mode accepts either.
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
    if (state_.settings.showRemainingDigits && !state_.timer(TimerId::RemainingDigits).running()) {
        fail("the remaining-characters indicator did not start");
    }
    if (state_.series.running &&
        state_.series.remainingText != numberToText(state_.series.remaining)) {
        fail("the remaining count shows \"" + state_.series.remainingText + "\" for " +
             std::to_string(state_.series.remaining));
    }
}

// A judgement (check or time-out) must be the one the user's answer deserves.
void LongRun::checkCounters(const char* event) {
    const Counters now = Counters::of(state_);
    const std::string where(event);
    // Reports counted since the previous check: exactly one must arrive with each judgement, and
    // none without one.
    const long long newReports = reports_ - reportsSeen_;
    reportsSeen_ = reports_;
    const bool judged = now.answered == last_.answered + 1;
    if (newReports != (judged ? 1 : 0)) {
        return fail(where + ": " + std::to_string(newReports) + " answer reports for " +
                    (judged ? "one judgement" : "no judgement"));
    }
    // A clear sets answeredCount to 0, and the counters may then drop, so the comparisons below
    // are skipped.
    if (now.answered == 0 && last_.answered > 0) {
        return;  // cleared
    }
    if (now.correct < last_.correct || now.wrong < last_.wrong ||
        now.mismatches < last_.mismatches || now.digits < last_.digits ||
        now.letters < last_.letters || now.mixed < last_.mixed ||
        now.historySize < last_.historySize) {
        return fail(where + ": a counter went back without a clear");
    }
    // With no new judgement, the history must not change either.
    if (now.answered == last_.answered) {
        if (now.historySize != last_.historySize) {
            fail(where + ": the history changed alone");
        }
        return;
    }
    if (now.answered != last_.answered + 1) {
        return fail(where + ": several judgements at once");
    }

    // The key uses the reverse setting at the moment of judgement, applied to the string recorded
    // when the problem was shown.
    const bool timedOut = state_.verdict == Verdict::TimedOut;
    const std::string key =
        state_.settings.reverseMode ? reversed(observed_.shown) : observed_.shown;
    const bool correct = state_.answerText == key;
    // A timed-out answer is expected in the history as 999 tenths; any other answer as the tenths
    // it took.
    const int tenths =
        timedOut ? 999 : static_cast<int>((time_.now() - observed_.answerOpenedAt) / 100);
    std::string context = where + ": answer \"" + state_.answerText + "\" to \"" + observed_.shown +
                          "\"" + (state_.settings.reverseMode ? " reversed" : "");
    if (timedOut) {
        ++timeOuts_;
        // A time-out happens only with the clock at 1000 tenths, which is 100 s.
        if (state_.elapsedTenths != 1000) {
            fail(context + ": time-out before 100 s");
        }
    }
    // The counter, the correct mark and the wrong mark must all agree: exactly one mark shows.
    if ((now.correct - last_.correct == 1) != correct || state_.correctMarkVisible != correct ||
        state_.wrongMarkVisible == correct) {
        fail(context + (correct ? ": judged wrong" : ": judged right"));
    }
    const std::string entry = elapsedText(tenths) + "#?";
    if (!std::string_view(state_.timeHistory).ends_with(entry)) {
        // The failure message quotes at most the last 12 bytes; min keeps substr inside a shorter
        // history.
        fail(context + ": history ends \"" +
             state_.timeHistory.substr(state_.timeHistory.size() -
                                       std::min<std::size_t>(12, state_.timeHistory.size())) +
             "\", not \"" + entry + "\"");
    }
    const bool mismatch = characters(state_.answerText) != observed_.shown.size();
    if (now.mismatches - last_.mismatches != (mismatch ? 1 : 0)) {
        fail(context + ": length mismatch miscounted");
    }
    // The mode's numeric value indexes digits, letters and mixed in that order; only the counter
    // of the mode in force may grow, and by exactly one.
    const auto mode = static_cast<std::size_t>(state_.settings.charMode);
    const std::array<int, 3> modeDelta = {now.digits - last_.digits, now.letters - last_.letters,
                                          now.mixed - last_.mixed};
    if (modeDelta.at(mode) != 1) {
        fail(context + ": counted under another mode");
    }
    // 100 points per net correct answer: for example, 7 correct and 3 wrong give 400.
    if (state_.score != 100 * (state_.correctCount - state_.wrongCount)) {
        fail(context + ": score " + std::to_string(state_.score));
    }
    if (state_.accuracyBarWidth < 0 || state_.accuracyBarWidth > kAccuracyTrackTwips) {
        fail(context + ": the accuracy bar leaves its track");
    }

    if (!timedOut && state_.verdict != (correct ? Verdict::Correct : Verdict::Wrong)) {
        fail(context + ": the verdict line disagrees with the marks");
    }
    // After a judgement the string is displayed again and the indicator text is emptied.
    if (!state_.displayVisible || state_.displayText != observed_.shown ||
        !state_.statusText.empty()) {
        fail(context + ": the string is not shown again beside the verdict");
    }
    // checkReport must come before checkSeriesStep, since checkSeriesStep resets seriesBeganWith_
    // at a series' end and checkReport needs it to work out the place.
    checkReport(context, timedOut, correct, tenths);
    checkSeriesStep(context, timedOut);

    // These tallies are made only after the checks, and checkEndFigures compares them with the
    // record at the end of the run.
    ++totalJudged_;
    ++observed_.judged;
    (correct ? observed_.correct : observed_.wrong) += 1;
    observed_.mismatches += mismatch ? 1 : 0;
    ++observed_.byMode.at(mode);
    observed_.tenthsSum += tenths;
}

// The judgement's report must say what the user saw and did.
void LongRun::checkReport(const std::string& context, bool timedOut, bool correct, int tenths) {
    const AnswerReport& r = lastReport_.report;
    const Verdict verdict = timedOut  ? Verdict::TimedOut
                            : correct ? Verdict::Correct
                                      : Verdict::Wrong;
    if (r.verdict != verdict) {
        fail(context + ": reported with another verdict");
    }
    if (lastReport_.shown != observed_.shown || lastReport_.typed != state_.answerText) {
        fail(context + ": reported \"" + lastReport_.typed + "\" to \"" + lastReport_.shown + "\"");
    }
    // The length and mode must be those of the problem as shown, not the current settings; the
    // reverse flag is compared with the current setting.
    if (r.digitCount != static_cast<int>(characters(observed_.shown)) ||
        r.charMode != observed_.shownMode || r.reverseMode != state_.settings.reverseMode) {
        fail(context + ": reported with another length or mode");
    }
    // For example, "0.015" s becomes 15000 µs after rounding.
    const auto requested =
        std::chrono::microseconds(std::llround(textToNumber(observed_.shownSeconds) * 1'000'000));
    // Both optionals must match; if the display never ended, both are empty.
    if (r.requestedDisplay != requested || r.measuredDisplay != observed_.measured) {
        fail(context + ": reported display times " + std::to_string(r.requestedDisplay.count()) +
             " / " +
             std::to_string(r.measuredDisplay.value_or(std::chrono::microseconds(-1)).count()) +
             " us");
    }
    // A time-out reports 100000 ms; otherwise 100 ms per tenth, for example 23 tenths gives 2300
    // ms.
    const std::chrono::milliseconds answerTime(timedOut ? 100'000 : 100 * tenths);
    if (r.answerTime != answerTime) {
        fail(context + ": reported answer time " + std::to_string(r.answerTime.count()) + " ms");
    }
    // The place is only known for a series whose start was seen. For example, a series that began
    // with 500 remaining and had 500 left before this check gives 1 of 500; with 1 left it gives
    // 500 of 500.
    const std::optional<SeriesPosition> place =
        lastSeriesRunning_ && seriesBeganWith_ > 0
            ? std::optional(SeriesPosition{seriesBeganWith_ - lastRemaining_ + 1, seriesBeganWith_})
            : std::nullopt;
    if (r.series != place) {
        fail(context + ": reported series place " +
             (r.series
                  ? std::to_string(r.series->position) + " of " + std::to_string(r.series->length)
                  : std::string("none")) +
             ", the user is at " +
             (place ? std::to_string(place->position) + " of " + std::to_string(place->length)
                    : std::string("none")));
    }
}

// Nothing but the history may grow: every other text stays short, and so do their buffers.
void LongRun::checkBounds() {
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
        // Capacity is checked as well as size, so a buffer that once grew stays caught even after
        // its text shrinks.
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
    // The message numbers the timers from 1, not from 0.
    for (int i = 0; i < kTimerCount; ++i) {
        const int interval = s.timers.at(static_cast<std::size_t>(i)).intervalMs;
        if (interval < 0 || interval > 60'000) {
            fail("Timer" + std::to_string(i + 1) + " interval " + std::to_string(interval));
        }
    }
    // Only the earliest pending timer is compared, in simulated milliseconds.
    if (const auto due = time_.nextDue(); due && *due - time_.now() > 60'000) {
        fail("a timer is due more than a minute ahead");
    }
    // Any message box in the feedback fails the run, showing the first one.
    if (!feedback_.messages().empty()) {
        fail("a consistency message box: " + feedback_.messages().front().text);
    }
}

void LongRun::checkClearedRecord() {
    // After a clear the history must be back to exactly its cleared text, and no problem may be
    // presenting or waiting for an answer.
    if (state_.answeredCount != 0 || state_.timeHistory != "!!?" || state_.score != 0 ||
        phaseOf(state_) == TrainingPhase::Presenting ||
        phaseOf(state_) == TrainingPhase::Answering) {
        fail("clearing left results or a running problem");
    }
}

void LongRun::checkEndFigures() {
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
    // For example, a tenthsSum of 12345 must match a history sum of 1234.5 s within a tolerance
    // that scales with the sum.
    const double sum = historyTimeSum(s.timeHistory);
    if (std::abs(sum - static_cast<double>(observed_.tenthsSum) / 10) > 1e-6 * (1 + sum)) {
        fail("the history sums to " + numberToText(sum) + " s, the answers took " +
             numberToText(static_cast<double>(observed_.tenthsSum) / 10) + " s");
    }
    if (observed_.judged > 0 && !figures.averageTimeText) {
        fail("no average input time");
    }
}

void LongRun::fail(const std::string& what) {
    if (!failure_.empty()) {
        return;
    }
    // The message carries the seed, the step and the number of the problem being worked on (judged
    // + 1), followed by the recent actions, so the run can be repeated and traced.
    failure_ = "seed " + std::to_string(seed_) + " (RECALLPAD_LONGRUN_SEED), step " +
               std::to_string(steps_) + ", problem " + std::to_string(totalJudged_ + 1) + ": " +
               what + "\nlast actions:";
    for (const std::string& action : recent_) {
        failure_ += "\n  " + action;
    }
}

}  // namespace rp::test::longrun
