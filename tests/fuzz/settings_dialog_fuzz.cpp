// libFuzzer target for the settings dialog's OK (applySettingsDialog) on a training record in any
// phase: the input is a script of engine operations, as the window's controls and timers would
// run them, with typed texts, dialog OKs among them. The record's standing rules must hold after
// every step.
//
// Script: one byte per step picks the operation; texts follow as lines.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "engine/operations.h"
#include "engine/texts.h"
#include "engine/training_state.h"
#include "platform/linear_random.h"
#include "tests/doubles/invariants.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

namespace {

// Time moves only when the script advances ms. Starting at 1,000,000 ms, secondOfMinute first
// reads 1000 % 60 = 40.
class StepClock final : public rp::Clock {
  public:
    int secondOfMinute() override { return static_cast<int>((ms / 1000) % 60); }
    std::int64_t monotonicMs() override { return ms; }
    std::int64_t ms = 1'000'000;
};

// Beeps and messages are counted rather than made, so dialog steps run silently.
class QuietFeedback final : public rp::Feedback {
  public:
    void beep() override { ++beeps; }
    void message(std::string_view, std::string_view) override { ++messages; }
    int beeps = 0;
    int messages = 0;
};

// The broken rules and the step name are printed before require fails, so a crash report shows
// which operation broke the record.
void requireSound(const rp::TrainingState& state, const char* after) {
    const auto broken = rp::test::invariantViolations(state);
    if (!broken.empty()) {
        std::fprintf(stderr, "after %s:\n", after);
        for (const auto& line : broken) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }
    require(broken.empty(), "the training record keeps its standing rules");
}

// A flag is read first, then three fields in this order: digits, seconds, series. The checks below
// follow the same order the dialog must use: digit count, then display time, then series.
void dialogOk(rp::TrainingState& state, rp::fuzz::FuzzInput& in) {
    const bool seriesEnabled = in.flag();
    const std::string digits(in.field());
    const std::string seconds(in.field());
    const std::string series(in.field());
    const rp::SettingsDialogInput input{digits, seconds, seriesEnabled, series};
    // This copy lets a refusal be checked for leaving the earlier setting in place.
    const rp::SettingsRecord before = state.settings;
    const rp::SettingsDialogResult result = rp::applySettingsDialog(state, input);

    require(result.beep != result.close, "a dialog OK either closes or beeps");
    const bool digitsOk = rp::isValidDigitCount(digits);
    const bool secondsOk = rp::isValidDisplaySeconds(seconds, rp::kDialogLowestDisplaySeconds);
    if (!digitsOk) {
        require(!result.close && result.message == rp::texts::training::kDialogDigitCountRefused,
                "a bad digit count is refused first");
        require(state.settings.digitCount == before.digitCount, "a refused digit count is kept");
        return;
    }
    // A valid digit count is stored even when the display time that follows is refused.
    require(state.settings.digitCount == digits, "the digit count is taken as typed");
    if (!secondsOk) {
        require(
            !result.close && result.message == rp::texts::training::kDialogDisplaySecondsRefused,
            "a bad display time is refused");
        return;
    }
    require(state.settings.displaySeconds == seconds, "the display time is taken as typed");
    if (!seriesEnabled) {
        require(result.close && result.message.empty(), "no series closes quietly");
        require(state.settings.seriesMode == rp::SeriesMode::Manual &&
                    state.settings.seriesLength == "1",
                "no series means single problems");
        return;
    }
    // Closing with a series enabled means an armed automatic series of 2..500 whole problems.
    // Otherwise the old series length must remain.
    if (result.close) {
        const double n = rp::textToNumber(state.settings.seriesLength);
        require(n >= 2 && n <= 500 && n == std::floor(n), "an armed series is 2..500 problems");
        require(state.settings.seriesMode == rp::SeriesMode::Automatic, "a series is armed");
        require(result.message == rp::texts::training::kDialogSeriesArmed,
                "an armed series says OK");
    } else {
        require(state.settings.seriesLength == before.seriesLength,
                "a refused series length is kept");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rp::fuzz::FuzzInput in(data, size);
    StepClock clock;
    // The random generator is seeded from input bytes, so the same input always replays the same
    // run.
    rp::LinearRandom random(in.bits(2));
    QuietFeedback feedback;
    rp::Env env{clock, random, feedback};
    rp::TrainingState state = rp::makeTrainingState();
    // The rules are checked once before any step, so a failure here points at makeTrainingState
    // itself.
    requireSound(state, "start-up");

    // The 400-step cap bounds the time spent on each input.
    for (int steps = 0; steps < 400 && !in.empty(); ++steps) {
        const std::uint8_t op = in.byte();
        const char* name = "?";
        // The opcode modulo 16 maps 0–1 to startpro, 2–4 to tick, 5–11 to one operation each, and
        // 12–15 to a dialog OK.
        switch (op % 16) {
            case 0:
            case 1:
                name = "startpro";
                (void)rp::startpro(state, env);
                break;
            case 2:
            case 3:
            case 4: {
                // The timer bank delivers ticks of running, polled timers only.
                name = "tick";
                // Only running, polled timers can tick. If there are none, the step does nothing
                // and reads no selector byte.
                std::vector<rp::TimerId> running;
                for (int t = 0; t < rp::kTimerCount; ++t) {
                    const auto id = static_cast<rp::TimerId>(t);
                    if (state.timer(id).running() && rp::isPolledTimer(id)) {
                        running.push_back(id);
                    }
                }
                if (!running.empty()) {
                    const auto id = running[in.byte() % running.size()];
                    // The clock moves forward by the timer's interval before the tick, so the
                    // engine sees that much time pass.
                    clock.ms += state.timer(id).intervalMs;
                    (void)rp::tick(state, env, id);
                }
                break;
            }
            case 5:
                name = "check";
                rp::check(state, env);
                break;
            case 6:
                name = "setAnswerText";
                // A locked box takes no text and its field is not read, so the next bytes are read
                // as the next opcode instead.
                if (!state.controls.answerBoxLocked) {
                    rp::setAnswerText(state, in.field());
                }
                break;
            case 7:
                name = "setDigitCountText";
                if (state.controls.settingBoxesEnabled) {
                    rp::setDigitCountText(state, in.field());
                }
                break;
            case 8:
                name = "setDisplaySecondsText";
                if (state.controls.settingBoxesEnabled) {
                    rp::setDisplaySecondsText(state, in.field());
                }
                break;
            case 9:
                name = "check boxes";
                if (state.controls.checkBoxesEnabled) {
                    rp::setShowRemainingDigits(state, in.flag());
                    rp::setShowRemainingTime(state, in.flag());
                }
                break;
            case 10:
                name = "mode labels";
                if (in.flag()) {
                    (void)rp::clickCharModeLabel(state);
                } else {
                    (void)rp::clickReverseModeLabel(state);
                }
                break;
            case 11:
                name = "clearpro/defaultpro";
                // The flag is read only when the defaults button is visible, because && stops
                // early; otherwise clearpro runs if the option menus are visible.
                if (state.controls.defaultsButtonVisible && in.flag()) {
                    rp::defaultpro(state);
                } else if (state.controls.optionMenusVisible) {
                    rp::clearpro(state);
                }
                break;
            default:
                // The dialog is not modal: its OK may come in any phase.
                name = "applySettingsDialog";
                dialogOk(state, in);
                break;
        }
        // The rules are checked after every step, including steps that did nothing.
        requireSound(state, name);
    }
    return 0;
}
