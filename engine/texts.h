#pragma once

// Every text of the main window that the engine decides: mode captions, verdicts, messages, and
// the colours of the three mode indicators. One table, so the texts can be read side by side.

#include <string_view>

#include "engine/training_state.h"

namespace rp::texts::training {

inline constexpr std::string_view kStartPrompt = "スタートするには、[開始]をクリックしてください。";
inline constexpr std::string_view kDigitCountRefused = "桁数は1～30の値にしてください。";
inline constexpr std::string_view kDisplaySecondsRefused = "時間は0.01～60の値にしてください";
inline constexpr std::string_view kNotWhileRunning = "試行中は変更できません";
inline constexpr std::string_view kPauseNotice = "しばらくお待ちください。";
inline constexpr std::string_view kRemainingProblemsCaption = "残り問題数 :";

// Remaining-characters indicator: "桁数は残り " + padded r + " 桁です。", and so on.
inline constexpr std::string_view kRemainingBefore = "桁数は残り ";
inline constexpr std::string_view kRemainingAfter = " 桁です。";
inline constexpr std::string_view kLengthMatches = "桁数が一致しました。";
inline constexpr std::string_view kLengthExceeded = "桁数オーバー...  ";

// Verdicts (Label6).
inline constexpr std::string_view kCorrect = "正解!!";
inline constexpr std::string_view kWrong = "...不正解";
inline constexpr std::string_view kTimedOut = "タイムアウト。100秒以内に解答してください。";

// Mode captions (Label8, Label41, Label38).
inline constexpr std::string_view kDigitsMode = "MODE : 数字入力";
inline constexpr std::string_view kLettersMode = "MODE : 英字入力";
inline constexpr std::string_view kMixedMode = "MODE : 混合";
inline constexpr std::string_view kReverseOff = "Reverse MODE : OFF";
inline constexpr std::string_view kReverseOn = "Reverse MODE : ON";
inline constexpr std::string_view kSeriesManual = "Sub MODE : 手動";
inline constexpr std::string_view kSeriesAutomatic = "Sub MODE : 自動";

// Confirmations of clearpro and defaultpro (title kConfirmTitle, Yes/No).
inline constexpr std::string_view kConfirmTitle = "確認";
inline constexpr std::string_view kConfirmClear = "変更された設定及び成績情報をクリアしますか？";
inline constexpr std::string_view kConfirmDefaults = "変更された設定を初期値に戻してもいいですか？";

// Messages of the detailed settings dialog's OK (its Label3).
inline constexpr std::string_view kDialogDigitCountRefused = "桁数を1～30の値にしてください。";
inline constexpr std::string_view kDialogDisplaySecondsRefused =
    "時間を0.001～60の値にしてください。";
inline constexpr std::string_view kDialogSeriesRangeRefused =
    "自動出題問題数を2～500の値にしてください。";
inline constexpr std::string_view kDialogSeriesWholeRefused =
    "自動出題問題数を自然数で入力してください。";
inline constexpr std::string_view kDialogSeriesArmed = "OK";

[[nodiscard]] std::string_view charModeCaption(CharMode mode);      // "MODE : 数字入力" ...
[[nodiscard]] std::string_view reverseModeCaption(bool on);         // "Reverse MODE : OFF"/"ON"
[[nodiscard]] std::string_view seriesModeCaption(SeriesMode mode);  // "Sub MODE : 手動"/"自動"
[[nodiscard]] std::string_view verdictCaption(Verdict verdict);  // "正解!!", "...不正解", ...

struct Rgb {
    int r;
    int g;
    int b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
struct LabelColours {
    Rgb background;
    Rgb text;
    friend bool operator==(const LabelColours&, const LabelColours&) = default;
};
// Colours of the three status labels by value.
[[nodiscard]] LabelColours charModeColours(CharMode mode);
[[nodiscard]] LabelColours reverseModeColours(bool on);
[[nodiscard]] LabelColours seriesModeColours(SeriesMode mode);

}  // namespace rp::texts::training
