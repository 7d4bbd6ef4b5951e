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
    // Controls the user edits too: applied by comparing with what the control shows.
    std::string digitCount;
    std::string displaySeconds;
    std::string answerText;
    bool showRemainingDigits = true;
    bool showRemainingTime = true;

    // Controls only rendering changes.
    bool settingBoxesEnabled = true;
    bool checkBoxesEnabled = true;
    IndicatorView charMode;
    IndicatorView reverseMode;
    IndicatorView seriesMode;
    bool startVisible = true;
    bool checkVisible = false;
    DefaultButton defaultButton = DefaultButton::Start;
    bool defaultsButtonVisible = true;
    bool answerBoxVisible = false;
    bool answerBoxLocked = false;
    std::string displayText;
    bool displayVisible = true;
    std::string_view verdict;
    bool wrongMarkVisible = false;
    bool correctMarkVisible = false;
    int score = 0;
    std::string elapsed;
    std::string countdown;
    std::string status;
    bool remainingVisible = false;
    std::string remainingText;
    bool pauseNoticeVisible = false;
    int correctCount = 0;
    int wrongCount = 0;
    int answeredCount = 0;
    int accuracyBarPixels = 0;
    std::string accuracyText;
    std::array<std::string, kRenderedHiddenLabels.size()> hidden;
    // Its own hidden label; a number, made text only when it changes.
    double remainingDisplayTime = 0;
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
