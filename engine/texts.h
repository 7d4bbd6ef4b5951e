#pragma once

// Every text of the main window that the engine decides: mode captions, verdicts, messages.

#include <string_view>

#include "engine/training_state.h"

namespace rp::text {

inline constexpr std::string_view kStartPrompt = "スタートするには、[開始]をクリックしてください。";
inline constexpr std::string_view kDigitCountRefused = "桁数は1～30の値にしてください。";
inline constexpr std::string_view kDisplaySecondsRefused = "時間は0.01～60の値にしてください";
inline constexpr std::string_view kNotWhileRunning = "試行中は変更できません";
inline constexpr std::string_view kPauseNotice = "しばらくお待ちください。";

[[nodiscard]] std::string_view charModeCaption(CharMode mode);     // "MODE : 数字入力" ...
[[nodiscard]] std::string_view reverseModeCaption(bool on);        // "Reverse MODE : OFF"/"ON"
[[nodiscard]] std::string_view seriesModeCaption(SeriesMode mode); // "Sub MODE : 手動"/"自動"
[[nodiscard]] std::string_view verdictCaption(Verdict verdict);    // "正解!!", "...不正解", ...

struct Rgb {
    int r;
    int g;
    int b;
};
struct LabelColours {
    Rgb background;
    Rgb text;
};
// Colours of the three status labels by value.
[[nodiscard]] LabelColours charModeColours(CharMode mode);
[[nodiscard]] LabelColours reverseModeColours(bool on);
[[nodiscard]] LabelColours seriesModeColours(SeriesMode mode);

}  // namespace rp::text
