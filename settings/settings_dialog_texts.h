#pragma once

// Every fixed text the detailed settings dialog shows (UTF-8). The answers to OK come from the
// engine (texts::training).

#include <string_view>

namespace rp::texts::settings_dialog {

inline constexpr std::string_view kTitle = "詳細設定";
inline constexpr std::string_view kDigitCountCaption = "桁数";
inline constexpr std::string_view kDisplayTimeCaption = "暗記時間";
inline constexpr std::string_view kModeHeading = "モード切替";
inline constexpr std::string_view kDigitsOption = "数字入力モード";
inline constexpr std::string_view kLettersOption = "英字入力モード";
inline constexpr std::string_view kMixedOption = "混合モード";
inline constexpr std::string_view kSubModeHeading = "サブモード切替";
inline constexpr std::string_view kReverseBox = "リバースモード";
inline constexpr std::string_view kDetailHeading = "詳細設定";
inline constexpr std::string_view kRemainingDigitsBox = "入力中残り桁数を表示する";
inline constexpr std::string_view kRemainingTimeBox = "暗記の残り時間を表示する";
inline constexpr std::string_view kSeriesBox = "連続出題設定を有効にする";
inline constexpr std::string_view kSeriesLengthCaption = "問を連続出題するよう設定する。";
inline constexpr std::string_view kOk = "&OK";

// The boxes' texts when the dialog is made.
inline constexpr std::string_view kDisplayTimeInitial = "2";
inline constexpr std::string_view kSeriesLengthInitial = "0";

}  // namespace rp::texts::settings_dialog
