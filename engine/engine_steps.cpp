/*
 * Holds the steps that the start, the check and the time-out share, all working on TrainingState:
 * timer writes, the remaining-characters indicator, locking and unlocking the settings, the
 * judgement and the series reset. No timer runs here: startTimer and stopTimer only write a
 * TimerSetting and bump its generation, which the timer bank watches to restart the timer. A check
 * calls closeAnswer before judge, and reportAnswer after judge, so a report sees the counters,
 * verdict and history of the answer just judged. prepareStart locks the settings first and
 * validates after, giving them back on refusal.
 */
#include "engine/engine_steps.h"

#include <cstddef>
#include <string_view>

#include "engine/number_text.h"
#include "engine/texts.h"

namespace rp::steps {

namespace {

// Characters as the user sees them: UTF-8 code points (continuation bytes are not counted).
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // A byte whose top two bits are 10 is a UTF-8 continuation byte and is skipped, so "あ1" (four
    // bytes) counts 2.
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void startTimer(TrainingState& state, TimerId id, int intervalMs) {
    TimerSetting& t = state.timer(id);
    t.enabled = true;
    t.intervalMs = intervalMs;
    // The generation is bumped even when the interval is unchanged, so the bank restarts the timer
    // and it counts from now.
    ++t.generation;
}

void stopTimer(TrainingState& state, TimerId id, bool disable) {
    TimerSetting& t = state.timer(id);
    // Without disable the timer stays enabled with interval 0; the generation bump still tells the
    // bank to stop it.
    t.intervalMs = 0;
    if (disable) {
        t.enabled = false;
    }
    ++t.generation;
}

void refreshRemainingDigits(TrainingState& state) {
    // With the indicator off statusText is left as it is, so other messages in it survive typing.
    if (state.timer(TimerId::RemainingDigits).intervalMs <= 0) {
        return;
    }
    // With digit count "8" and 5 characters typed r is 3, written between the before and after
    // texts; 10 typed gives -2, appended with its sign after kLengthExceeded. A digit count that
    // is not a number reads as 0, so any typing counts as exceeded.
    const double r = textToNumber(state.settings.digitCount) -
                     static_cast<double>(characterCount(state.answerText));
    std::string& out = state.statusText;
    if (r > 0) {
        out.assign(texts::training::kRemainingBefore);
        out.append(formatNumber(r, true).view());
        out.append(texts::training::kRemainingAfter);
    } else if (r == 0) {
        out.assign(texts::training::kLengthMatches);
    } else {
        out.assign(texts::training::kLengthExceeded);
        out.append(formatNumber(r, true).view());
    }
}

void giveSettingsBack(TrainingState& state) {
    ControlStates& c = state.controls;
    c.settingBoxesEnabled = true;
    c.checkBoxesEnabled = true;
    c.defaultsButtonVisible = true;
    c.optionMenusVisible = true;
}

void closeAnswer(TrainingState& state) {
    state.answerClosedFlag = true;
    // The answer clock is also disabled, while the indicator only gets interval 0.
    stopTimer(state, TimerId::AnswerClock, true);
    stopTimer(state, TimerId::RemainingDigits);
    giveSettingsBack(state);
    state.remainingDisplayWhole.clear();
    state.statusText.clear();
    state.controls.checkVisible = false;
    state.displayVisible = true;
}

void lockSettings(TrainingState& state) {
    ControlStates& c = state.controls;
    c.settingBoxesEnabled = false;
    c.checkBoxesEnabled = false;
    c.answerBoxLocked = true;
    c.defaultsButtonVisible = false;
    state.correctMarkVisible = false;
    state.wrongMarkVisible = false;
    // The answer clock counts from 0 for the new problem.
    state.elapsedTenths = 0;
    state.statusText.clear();
}

void judge(TrainingState& state, bool keepVerdict) {
    // In reverse mode the answer must equal reversedKey; the comparison is exact, byte for byte.
    const std::string& key = state.settings.reverseMode ? state.reversedKey : state.answerKey;
    const bool correct = state.answerText == key;
    if (correct) {
        ++state.correctCount;
        state.score += 100;
    } else {
        ++state.wrongCount;
        state.score -= 100;
    }
    ++state.answeredCount;
    if (!keepVerdict) {
        state.verdict = correct ? Verdict::Correct : Verdict::Wrong;
    }
    state.correctMarkVisible = correct;
    state.wrongMarkVisible = !correct;

    const double rate = accuracyRate(state.correctCount, state.wrongCount);
    // Accuracy 28.99 gives a bar of 28.99 × 8535 / 100, about 2474.
    state.accuracyBarWidth = rate * kFullBarWidth / 100;
    state.accuracyText = numberToPaddedText(rate);
    state.accuracyText += '%';

    state.controls.defaultButton = DefaultButton::Start;
    state.controls.startVisible = true;

    // The trailing '?' is a placeholder replaced by the new entry plus "#?": "!!?" becomes "!!
    // 1.0#?" after 10 tenths, then "!! 1.0#1.5#?" after 15.
    if (!state.timeHistory.empty() && state.timeHistory.back() == '?') {
        state.timeHistory.pop_back();
    }
    state.timeHistory += elapsedText(state.elapsedTenths);
    state.timeHistory += "#?";

    // Lengths are compared in characters, so a multibyte answer of the right length is not counted
    // as a mismatch.
    if (characterCount(state.answerText) != characterCount(state.answerKey)) {
        ++state.lengthMismatchCount;
    }
    switch (state.settings.charMode) {
        case CharMode::Digits:
            ++state.digitsProblemCount;
            break;
        case CharMode::Letters:
            ++state.lettersProblemCount;
            break;
        case CharMode::Mixed:
            ++state.mixedProblemCount;
            break;
    }
}

void resetSeries(TrainingState& state) {
    SeriesState& s = state.series;
    s.running = false;
    s.armed = "0";
    s.pauseTicks = 0;
    s.remaining = 0;
    s.length = 0;
    s.pauseNoticeVisible = false;
    // A default-constructed SettingsRecord supplies the default series length and mode.
    const SettingsRecord defaults;
    state.settings.seriesLength = defaults.seriesLength;
    state.settings.seriesMode = defaults.seriesMode;
}

// The same checks as prepareStart, without its side effects.
bool startSettingsValid(const SettingsRecord& settings) {
    return isValidDigitCount(settings.digitCount) &&
           isValidDisplaySeconds(settings.displaySeconds, kStartLowestDisplaySeconds);
}

bool prepareStart(TrainingState& state, Env& env) {
    // Traces of the previous problem are cleared before the lock.
    state.series.pauseNoticeVisible = false;
    state.series.pauseTicks = 0;
    state.displayCancelFlag = false;
    state.answerClosedFlag = false;

    lockSettings(state);

    const bool digitsValid = isValidDigitCount(state.settings.digitCount);
    // Display seconds are checked only when the digit count passed, so a refusal names one box,
    // the digit count first.
    const bool secondsValid = digitsValid && isValidDisplaySeconds(state.settings.displaySeconds,
                                                                   kStartLowestDisplaySeconds);
    if (digitsValid && secondsValid) {
        return true;
    }
    env.feedback.beep();
    state.statusText =
        digitsValid ? texts::training::kDisplaySecondsRefused : texts::training::kDigitCountRefused;
    // A refused start ends any problem it interrupted: the settings and the option menus come
    // back as after an answer.
    giveSettingsBack(state);
    // Since secondsValid is false whenever digitsValid is, the answer box is hidden only when the
    // display seconds alone were refused.
    if (!secondsValid && digitsValid) {
        state.controls.answerBoxVisible = false;
    }
    // Reached from a series pause or an abandoned problem the start button may be hidden.
    state.controls.startVisible = true;
    state.controls.defaultButton = DefaultButton::Start;
    return false;
}

}  // namespace rp::steps
