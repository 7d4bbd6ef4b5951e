#pragma once

// Every text the detailed settings window shows.

namespace rp::texts::settings_dialog {

inline constexpr const char* kTitle = "詳細設定";
inline constexpr const char* kDigitCountCaption = "桁数";                        // Label1
inline constexpr const char* kDisplayTimeCaption = "暗記時間";                   // Label2
inline constexpr const char* kModeHeading = "モード切替";                        // Label4
inline constexpr const char* kDigitsOption = "数字入力モード";                   // Option1
inline constexpr const char* kLettersOption = "英字入力モード";                  // Option2
inline constexpr const char* kMixedOption = "混合モード";                        // Option3
inline constexpr const char* kSubModeHeading = "サブモード切替";                 // Label7
inline constexpr const char* kReverseBox = "リバースモード";                     // Check4
inline constexpr const char* kDetailHeading = "詳細設定";                        // Label5
inline constexpr const char* kRemainingDigitsBox = "入力中残り桁数を表示する";   // Check1
inline constexpr const char* kRemainingTimeBox = "暗記の残り時間を表示する";     // Check2
inline constexpr const char* kSeriesBox = "連続出題設定を有効にする";            // Check3
inline constexpr const char* kSeriesLengthInitial = "0";                         // Text3
inline constexpr const char* kSeriesCaption = "問を連続出題するよう設定する。";  // Label6
inline constexpr const char* kOk = "&OK";                                        // Command1

}  // namespace rp::texts::settings_dialog
