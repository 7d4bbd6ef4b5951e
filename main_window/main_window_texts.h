/*
 * Holds the main window's fixed Japanese texts as compile-time string_view constants: captions,
 * tool tips, accessible names, menu labels and two messages. The views point at string literals,
 * so they stay valid for the whole run, and callers turn them into QString (render.cpp uses
 * toQString). None of them changes with the training state.
 */
#pragma once

// Every fixed text of the main window: captions, tool tips, menus and questions. The texts that
// change with the training state come from engine/texts.h.

#include <string_view>

namespace rp::texts::main_window {

// Captions
inline constexpr std::string_view kSettingsTitle = "　　設定　　";
inline constexpr std::string_view kDigitCount = "桁数";
inline constexpr std::string_view kDisplayTime = "時間";
inline constexpr std::string_view kShowRemainingDigits = "入力中に残りの桁数を表示する。";
inline constexpr std::string_view kShowRemainingTime = "暗記の残り時間を表示する。";
inline constexpr std::string_view kWrongMark = "x";
// The full-width space between the two characters is part of the caption, on this and the check
// button.
inline constexpr std::string_view kStart = "開　始";
inline constexpr std::string_view kCheck = "照　合";
// This is the caption of the inert button, which the renderer keeps hidden, so it is never seen.
inline constexpr std::string_view kInert = "Appear Enter form";
inline constexpr std::string_view kScore = "スコア :";
inline constexpr std::string_view kElapsed = "経過時間 :";
inline constexpr std::string_view kRemainingProblems = "残り問題数 :";
inline constexpr std::string_view kDefaults = "初期値";
inline constexpr std::string_view kClear = "クリア";
inline constexpr std::string_view kResults = "成績表示";
inline constexpr std::string_view kCorrect = "正解数";
inline constexpr std::string_view kWrong = "不正解数";
inline constexpr std::string_view kAnswered = "全回答数";
inline constexpr std::string_view kAccuracy = "正解率";
// The marks run from 0 to 100 in the same order as the scale-mark labels in main_window_names.h,
// so index i pairs a caption with its label.
inline constexpr std::string_view kScaleMarks[5] = {"0", "25", "50", "75", "100"};

// Tool tips
inline constexpr std::string_view kDisplayTimeTip = "暗記時間を設定できます。";
inline constexpr std::string_view kCharModeTip = "現在の暗記モード。（数字入力・英字入力・混合）";
inline constexpr std::string_view kSeriesModeTip = "現在の連続出題モード　（自動・手動）";
inline constexpr std::string_view kReverseModeTip = "現在のリバースモード。（ON・OFF）";
// Unlike the other tool tips, this one is in English.
inline constexpr std::string_view kAnswerTip = "Enter the figure which you remembered";
inline constexpr std::string_view kStartTip = "開始するにはこのボタンをクリックし下さい。";
inline constexpr std::string_view kCheckTip =
    "暗記した数字・英字の入力が完了したらクリックして確認してください。";
inline constexpr std::string_view kClearTip = "変更された設定や成績情報をクリアします。";
inline constexpr std::string_view kDefaultsTip = "変更された設定を初期値に戻します。";
inline constexpr std::string_view kResultsTip = "成績の詳細情報を表示。";

// Accessible names of controls whose caption does not say what they are
inline constexpr std::string_view kDisplayName = "暗記する文字";
// The renderer uses this as the verdict label's accessible name while no verdict caption is shown.
inline constexpr std::string_view kVerdictName = "判定";
// This becomes the countdown label's accessible name while the countdown text is empty;
// kStatusName below does the same for the status line.
inline constexpr std::string_view kCountdownName = "暗記の残り時間";
inline constexpr std::string_view kStatusName = "メッセージ";
inline constexpr std::string_view kBarName = "正解率バー";
inline constexpr std::string_view kCorrectMarkName = "正解マーク";
inline constexpr std::string_view kBackgroundName = "背景";

// Menus
inline constexpr std::string_view kMenuOperation = "操作";
inline constexpr std::string_view kMenuStart = "開始";
inline constexpr std::string_view kMenuJournal = "学習記録...";
inline constexpr std::string_view kMenuClose = "閉じる";
inline constexpr std::string_view kMenuOptions = "オプション";
inline constexpr std::string_view kMenuAdvancedOptions = "詳細設定...";
inline constexpr std::string_view kMenuDesign = "デザイン変更...";
inline constexpr std::string_view kMenuDefault = "初期値";
inline constexpr std::string_view kMenuAllClear = "全クリア";
inline constexpr std::string_view kMenuHelp = "ヘルプ";
inline constexpr std::string_view kMenuHelpWindow = "ヘルプウィンドウ";
inline constexpr std::string_view kMenuAboutHelp = "ヘルプウィンドウについて";
inline constexpr std::string_view kMenuTutorial = "チュートリアル...";
inline constexpr std::string_view kMenuErrorReport = "エラー報告...";
inline constexpr std::string_view kMenuSupport = "サポート情報";
inline constexpr std::string_view kMenuVersion = "最新バージョンチェック...";
inline constexpr std::string_view kMenuAbout = "Zentravoについて";

// Questions and messages (those of clearing and the defaults are the engine's)
inline constexpr std::string_view kQuitQuestion = "Zentravoを終了してもよろしいですか";
// Adjacent literals join into one string with nothing added between them; each sentence carries
// its own closing "。".
inline constexpr std::string_view kAboutHelp =
    "ヘルプウィンドウには、各機能の説明や脳活性についての詳しい情報がかかれています。"
    "説明を表示するには、知りたい項目にマウスを重ねるだけで表示されます。"
    "尚、説明文が長くて画面上にすべての説明文が表示しきれない場合にはその場で右クリックしたまま"
    "アプリケーションのウィンドウから出てから離して下さい。"
    "そしてヘルプウィンドウをスクロールすることですべての説明がみれるようになっています。";

}  // namespace rp::texts::main_window
