// The long run's user: seeded random settings changes, clears, defaults, menu starts and answers
// of every kind (right, wrong, wrong length, full width, none until the time-out).

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/texts.h"
#include "tests/longrun/long_run.h"

namespace rp::test::longrun {
namespace {

// Only this many of the latest actions are kept for the failure message.
constexpr std::size_t kRecentActions = 24;

// Texts a user may type or pick; the invalid ones are refused at the start or by the dialog.
constexpr std::array<std::string_view, 17> kDigitCounts = {
    "1",  "5",   "12",  "30", "05", "5.0",  " 7",   "1e1", "0",
    "31", "4.5", "abc", "",   "-3", "9e99", "1e-1", "３"};
// idle() picks from these to repair refused settings; a pick that is still refused is repaired
// again on a later idle step.
constexpr std::array<std::string_view, 8> kSmallDisplayTimes = {"0.01",  "0.02", "0.05", ".03",
                                                                "0.015", "0.1x", "0.25", "1e-2"};
// "0.005" and "2e-3" pass the dialog (lowest 0.001) and are refused at the next start.
constexpr std::array<std::string_view, 8> kRefusedDisplayTimes = {"0.005", "2e-3", "0",  "61",
                                                                  "abc",   "",     "-1", "1e999"};
constexpr std::array<std::string_view, 11> kSeriesLengths = {"500", "2", "10",  "0",   "501", "2.5",
                                                             "",    "x", "499", "5e2", "1e9"};

// The same digits and letters in full width, as typed with the input method on.
std::string fullWidth(std::string_view text) {
    std::string wide;
    for (char c : text) {
        // U+FF10.. for digits, U+FF41.. for small letters: EF BC 90.. / EF BD 81..
        const bool digit = c >= '0' && c <= '9';
        // For example, '3' gives 0xFF13, encoded as EF BC 93, and 'b' gives 0xFF42, encoded as EF
        // BD 82. The input is expected to hold only digits and small letters, as problems do.
        const int code = digit ? 0xFF10 + (c - '0') : 0xFF41 + (c - 'a');
        wide += static_cast<char>(0xE0 | (code >> 12));
        wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        wide += static_cast<char>(0x80 | (code & 0x3F));
    }
    return wide;
}

}  // namespace

std::string LongRun::run() {
    // The loop ends at the first failure or once the profile's number of problems is judged. The
    // step cap stops a run that no longer judges anything.
    while (failure_.empty() && totalJudged_ < profile_.problems) {
        if (++steps_ > 3'000'000) {
            fail("the run does not come to an end");
            break;
        }
        step();
        after("step");
    }
    // End figures are compared only after a clean run; an empty return means success.
    if (failure_.empty()) {
        checkEndFigures();
    }
    return failure_;
}

void LongRun::note(std::string action) {
    // Holds a fixed number of actions: the oldest is dropped first. Each entry is stamped with the
    // simulated time.
    if (recent_.size() == kRecentActions) {
        recent_.pop_front();
    }
    recent_.push_back(std::to_string(time_.now()) + "ms " + std::move(action));
}

// Clears, defaults and disarming end a series; they are rare enough for most series of 500
// to run to their end.
void LongRun::step() {
    // Series-ending actions are tried first, then disturbances, and only then the normal action
    // for the current phase.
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

void LongRun::idle() {
    // A pending series pause while idle is mostly waited out; otherwise the run goes on to start
    // or arm.
    if (state_.timer(TimerId::SeriesPause).running() && chance(0.8)) {
        return waitForPhaseChange("wait for the series to end");
    }
    // Half the time, invalid settings are used for a start so that the refusal is exercised;
    // otherwise they are repaired.
    if (!startSettingsValid() && chance(0.5)) {
        return start("start with refused settings");
    }
    if (!startSettingsValid()) {
        note("fix the settings in the boxes");
        setDigitCountText(state_, "5");
        setDisplaySecondsText(state_, anyOf(kSmallDisplayTimes));
        return;
    }
    // A series counts as armed when the armed length text equals the series length setting. With
    // none running and none armed, one is armed first, so the next start begins a series.
    const bool armed = state_.series.armed == state_.settings.seriesLength;
    if (!state_.series.running && !armed) {
        return armSeries();
    }
    start("start");
}

void LongRun::answering() {
    // A plan of 0 leaves the answer to time out, 1–14 answer wrong, 15–17 answer in full width,
    // 18–29 answer with the wrong length, and the rest answer right.
    const int plan = upTo(100);
    if (plan == 0) {
        note("leave the answer to time out");
        const int before = timeOuts_;
        // Time moves tick by tick; each tick runs onTick and its checks, which count the time-out
        // that ends the loop.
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
        // One character is changed so that it can no longer match: a small letter becomes a
        // capital, '0' becomes '1', and any other digit becomes '0'. For example, "a7c" at
        // position 1 becomes "a0c".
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
            // Appends one to 45 sevens, then trims the answer to what the answer box holds.
            answer.append(static_cast<std::size_t>(upTo(45)) + 1, '7');
            answer.resize(std::min(answer.size(), kAnswerBoxMaxChars));
        }
    } else {
        note("answer right");
    }
    // Type it in a few bursts, thinking between them (whole characters at a time).
    std::size_t typed = 0;
    while (typed < answer.size() && phaseOf(state_) == TrainingPhase::Answering) {
        // Up to 1.5 s of thinking per burst; ticks during it may time the answer out, ending the
        // typing.
        time_.advance(upTo(1500));
        if (!failure_.empty() || phaseOf(state_) != TrainingPhase::Answering) {
            return;
        }
        typed = std::min(answer.size(), typed + 1 + static_cast<std::size_t>(upTo(12)));
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a typed prefix never splits a
        // full-width character.
        while (typed < answer.size() &&
               (static_cast<unsigned char>(answer[typed]) & 0xC0U) == 0x80U) {
            ++typed;
        }
        setAnswerText(state_, std::string_view(answer).substr(0, typed));
        after("typing");
    }
    // An empty answer never enters the typing loop, so the empty text is set explicitly before the
    // check.
    if (answer.empty()) {
        setAnswerText(state_, "");
    }
    // The check is made only if the answer did not time out while typing.
    if (phaseOf(state_) == TrainingPhase::Answering) {
        note("check \"" + state_.answerText + "\"");
        check(state_, env_);
    }
}

void LongRun::armSeries() {
    // Only valid digit counts are used here, so the dialog must arm the series.
    const std::string digits(anyOf(std::array<std::string_view, 5>{"1", "5", "12", "30", "8"}));
    const std::string seconds(anyOf(kSmallDisplayTimes));
    note("arm a series of " + std::string(profile_.seriesLength) + ", " + digits +
         " characters for " + seconds + " s");
    const SettingsDialogResult r =
        applySettingsDialog(state_, {digits, seconds, true, profile_.seriesLength});
    if (!r.close || r.beep || r.message != texts::training::kDialogSeriesArmed) {
        fail("the dialog refused a valid series: " + r.message);
    }
}

void LongRun::start(const char* what) {
    note(what);
    ++startsIn_.at(static_cast<std::size_t>(phaseOf(state_)));
    // A start counts as beginning a series only when one is armed and its length is not "1".
    const bool armed =
        state_.series.armed == state_.settings.seriesLength && state_.settings.seriesLength != "1";
    if (startpro(state_, env_) == TickOutcome::SeriesEnded) {
        ++seriesEnded_;
    }
    // A start that does not lead to presenting counts as refused. Otherwise seriesBeganWith_ and
    // seriesChecks_ are what checkSeriesStep and checkReport use to place answers in the series.
    if (phaseOf(state_) != TrainingPhase::Presenting) {
        ++refusedStarts_;
    } else if (armed) {
        // The armed series begins with this problem.
        seriesBeganWith_ = state_.series.remaining;
        seriesChecks_ = 0;
    }
}

void LongRun::waitForPhaseChange(const char* what) {
    note(what);
    const TrainingPhase from = phaseOf(state_);
    // While idle the phase does not change when a pause ends, so waiting also stops once the pause
    // timer's running state changes.
    const bool pausePending = state_.timer(TimerId::SeriesPause).running();
    while (failure_.empty() && phaseOf(state_) == from &&
           (from != TrainingPhase::Idle ||
            state_.timer(TimerId::SeriesPause).running() == pausePending) &&
           time_.advanceToNextTick()) {
    }
}

void LongRun::endSeriesEarly() {
    const ControlStates& c = state_.controls;
    // The three choices are clear, defaults, and a dialog with the series box off.
    switch (upTo(3)) {
        case 0:
            note("clear");
            ++clearsIn_.at(static_cast<std::size_t>(phaseOf(state_)));
            clearpro(state_);
            // The counters start over after a clear, so the tallies for the end figures start over
            // too.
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
void LongRun::disturb() {
    const ControlStates& c = state_.controls;
    // Cases 0–1 start from the menu, 2 opens a series dialog, 3, 4 and 10 set the digit count, 5–6
    // click labels, 7 picks a mode in the dialog, 8–9 toggle boxes, and 11 types a display time.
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
        case 10:
            // Picked from the list or typed: the box hands the engine the same text.
            if (c.settingBoxesEnabled) {
                const std::string_view digits = anyOf(kDigitCounts);
                note("set digit count \"" + std::string(digits) + "\"");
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

void LongRun::randomDialog(bool series) {
    const std::string digits(anyOf(kDigitCounts));
    const std::string seconds(chance(0.7) ? anyOf(kSmallDisplayTimes)
                                          : anyOf(kRefusedDisplayTimes));
    const std::string length(anyOf(kSeriesLengths));
    note("dialog OK \"" + digits + "\" \"" + seconds + "\" " + (series ? "on" : "off") + " \"" +
         length + "\"");
    const SettingsDialogResult r = applySettingsDialog(state_, {digits, seconds, series, length});
    // Every dialog OK must end in exactly one outcome: either it closes, or it refuses with a
    // beep.
    if (r.close == r.beep) {
        fail("the dialog neither closed nor refused with a beep");
    }
}

bool LongRun::startSettingsValid() const {
    // The display time is judged against the start's lowest value, which refuses some times the
    // dialog accepts.
    return isValidDigitCount(state_.settings.digitCount) &&
           isValidDisplaySeconds(state_.settings.displaySeconds, kStartLowestDisplaySeconds);
}

}  // namespace rp::test::longrun
