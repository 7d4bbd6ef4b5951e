// The detailed settings dialog's OK: validate, write the settings, arm or disarm a series.

#include <cmath>

#include "engine/engine_steps.h"
#include "engine/number_text.h"
#include "engine/operations.h"
#include "engine/texts.h"

namespace rp {

namespace {

// Every refusal carries its message with the flags true and false, while both accepted returns
// carry false and true.
SettingsDialogResult refuse(std::string_view message) {
    return SettingsDialogResult{std::string(message), true, false};
}

}  // namespace

// Each field is written as soon as it passes. A refused display time therefore still leaves the
// new digit count applied, and refreshes the remaining-digits indicator through setDigitCountText.
SettingsDialogResult applySettingsDialog(TrainingState& state, const SettingsDialogInput& input) {
    if (!isValidDigitCount(input.digitCount)) {
        return refuse(texts::training::kDialogDigitCountRefused);
    }
    setDigitCountText(state, input.digitCount);

    // This floor is below kStartLowestDisplaySeconds, so a value such as 0.005 passes here and can
    // still be refused at the next start.
    if (!isValidDisplaySeconds(input.displaySeconds, kDialogLowestDisplaySeconds)) {
        return refuse(texts::training::kDialogDisplaySecondsRefused);
    }
    setDisplaySecondsText(state, input.displaySeconds);

    if (!input.seriesEnabled) {
        state.settings.seriesMode = SeriesMode::Manual;
        state.settings.seriesLength = "1";
        state.series.remainingVisible = false;
        return SettingsDialogResult{std::string(), false, true};
    }

    const double n = textToNumber(input.seriesLength);
    if (n < steps::kShortestSeries || n > steps::kLongestSeries) {
        return refuse(texts::training::kDialogSeriesRangeRefused);
    }
    // The range is checked before wholeness, so 3.5 inside the range gets the whole-number
    // message.
    if (n != std::floor(n)) {
        return refuse(texts::training::kDialogSeriesWholeRefused);
    }
    state.settings.seriesLength = numberToText(n);
    // armed equals the stored length, so startpro's comparison matches at the next start; that
    // start then loads the remaining and total counts.
    state.series.armed = state.settings.seriesLength;
    state.settings.seriesMode = SeriesMode::Automatic;
    state.series.remainingVisible = true;
    // The remaining text takes the input exactly as typed, not the normalized length.
    state.series.remainingText.assign(input.seriesLength);
    return SettingsDialogResult{std::string(texts::training::kDialogSeriesArmed), false, true};
}

}  // namespace rp
