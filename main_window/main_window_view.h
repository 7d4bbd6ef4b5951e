#pragma once

// What the main window's controls show, as a function of the record alone. render() computes the
// view of the record and applies it; a control is touched only where its part of the view differs
// from the view applied last, so a tick that changes the elapsed time touches that label alone.

#include <array>
#include <string>
#include <string_view>

#include "engine/texts.h"
#include "engine/training_state.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_widgets.h"

namespace rp {

// A mode indicator's caption on its colours.
struct IndicatorView {
    std::string_view caption;
    texts::training::LabelColours colours;
    friend bool operator==(const IndicatorView&, const IndicatorView&) = default;
};

// The hidden state labels render() writes from MainWindowView::hidden, in its order.
inline constexpr std::array<const char*, 14> kRenderedHiddenLabels = {
    names::main_window::kAnswerKey,          names::main_window::kReversedKey,
    names::main_window::kAnswerClosedFlag,   names::main_window::kDisplayCancelFlag,
    names::main_window::kTimeHistory,        names::main_window::kLengthMismatchCount,
    names::main_window::kDigitsProblemCount, names::main_window::kLettersProblemCount,
    names::main_window::kMixedProblemCount,  names::main_window::kSeriesLength,
    names::main_window::kSeriesRemaining,    names::main_window::kSeriesRunning,
    names::main_window::kSeriesArmed,        names::main_window::kSeriesPauseTicks};

struct MainWindowView {
    // Grouped by kind, largest first, so the view packs without padding. The boxes the user edits
    // too (digitCount, displaySeconds, answerText and the two show* check boxes) are applied by
    // comparing with what the control shows; the rest by comparing with the last view applied.
    double remainingDisplayTime = 0;  // its hidden label; made text only when it changes
    std::string_view verdict;

    std::string digitCount;
    std::string displaySeconds;
    std::string answerText;
    std::string displayText;
    std::string elapsed;
    std::string countdown;
    std::string status;
    std::string remainingText;
    std::string accuracyText;

    IndicatorView charMode;
    IndicatorView reverseMode;
    IndicatorView seriesMode;
    std::array<std::string, kRenderedHiddenLabels.size()> hidden;

    DefaultButton defaultButton = DefaultButton::Start;
    int score = 0;
    int correctCount = 0;
    int wrongCount = 0;
    int answeredCount = 0;
    int accuracyBarPixels = 0;

    bool showRemainingDigits = true;
    bool showRemainingTime = true;
    bool settingBoxesEnabled = true;
    bool checkBoxesEnabled = true;
    bool startVisible = true;
    bool checkVisible = false;
    bool defaultsButtonVisible = true;
    bool answerBoxVisible = false;
    bool answerBoxLocked = false;
    bool displayVisible = true;
    bool wrongMarkVisible = false;
    bool correctMarkVisible = false;
    bool remainingVisible = false;
    bool pauseNoticeVisible = false;
    bool optionMenusVisible = true;

    friend bool operator==(const MainWindowView&, const MainWindowView&) = default;
};

[[nodiscard]] MainWindowView viewOf(const TrainingState& state);

// Sets the controls of `w` (built on `client`) to `next`: every control when `last` is null, else
// those whose part of `next` differs from `last`, plus the controls the user edits too wherever
// they show something else. The menus are the window's own (renderMenus()).
void applyView(MainWindowWidgets& w, const QWidget* client, const MainWindowView& next,
               const MainWindowView* last);

}  // namespace rp
