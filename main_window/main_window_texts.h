#pragma once

// Every fixed text of the main window: captions, tool tips, menus and questions. The texts that
// change with the training state come from engine/texts.h.

namespace rp::texts::main_window {

// Captions
inline constexpr const char* kSettingsTitle = "　　設定　　";                          // Label7
inline constexpr const char* kDigitCount = "桁数";                                     // Label1(0)
inline constexpr const char* kDisplayTime = "時間";                                    // Label43(1)
inline constexpr const char* kShowRemainingDigits = "入力中に残りの桁数を表示する。";  // Check1
inline constexpr const char* kShowRemainingTime = "暗記の残り時間を表示する。";        // Check2
inline constexpr const char* kWrongMark = "x";                                         // Label17
inline constexpr const char* kStart = "開　始";                                        // Command1
inline constexpr const char* kCheck = "照　合";                                        // Command2
inline constexpr const char* kInert = "Appear Enter form";                             // Command6
inline constexpr const char* kScore = "スコア :";                                      // Label1(2)
inline constexpr const char* kElapsed = "経過時間 :";                                  // Label1(3)
inline constexpr const char* kRemainingProblems = "残り問題数 :";                      // Label1(4)
inline constexpr const char* kDefaults = "初期値";                                     // Command5
inline constexpr const char* kClear = "クリア";                                        // Command3
inline constexpr const char* kResults = "成績表示";                                    // Command4
inline constexpr const char* kCorrect = "正解数";                                      // Label3
inline constexpr const char* kWrong = "不正解数";                                      // Label4
inline constexpr const char* kAnswered = "全回答数";                                   // Label19
inline constexpr const char* kAccuracy = "正解率";                                     // Label15
inline constexpr const char* kScale[5] = {"0", "25", "50", "75", "100"};  // Label10..Label14

// Tool tips
inline constexpr const char* kDisplayTimeTip = "暗記時間を設定できます。";
inline constexpr const char* kCharModeTip = "現在の暗記モード。（数字入力・英字入力・混合）";
inline constexpr const char* kSeriesModeTip = "現在の連続出題モード　（自動・手動）";
inline constexpr const char* kReverseModeTip = "現在のリバースモード。（ON・OFF）";
inline constexpr const char* kAnswerTip = "Enter the figure which you remembered";
inline constexpr const char* kStartTip = "開始するにはこのボタンをクリックし下さい。";
inline constexpr const char* kCheckTip =
    "暗記した数字・英字の入力が完了したらクリックして確認してください。";
inline constexpr const char* kClearTip = "変更された設定や成績情報をクリアします。";
inline constexpr const char* kDefaultsTip = "変更された設定を初期値に戻します。";

// Accessible names of controls whose caption does not say what they are
inline constexpr const char* kDisplayName = "暗記する文字";      // Label2
inline constexpr const char* kVerdictName = "判定";              // Label6
inline constexpr const char* kCountdownName = "暗記の残り時間";  // Label28
inline constexpr const char* kStatusName = "メッセージ";         // Label9
inline constexpr const char* kBarName = "正解率バー";            // Shape3
inline constexpr const char* kCorrectMarkName = "正解マーク";    // Shape5
inline constexpr const char* kBackgroundName = "背景";           // Image1..Image4

// Menus
inline constexpr const char* kMenuOperation = "操作";
inline constexpr const char* kMenuStart = "開始";
inline constexpr const char* kMenuClose = "閉じる";
inline constexpr const char* kMenuOptions = "オプション";
inline constexpr const char* kMenuAdvancedOptions = "詳細設定...";
inline constexpr const char* kMenuDesign = "デザイン変更...";
inline constexpr const char* kMenuDefault = "初期値";
inline constexpr const char* kMenuAllClear = "全クリア";
inline constexpr const char* kMenuHelp = "ヘルプ";
inline constexpr const char* kMenuHelpWindow = "ヘルプウィンドウ";
inline constexpr const char* kMenuAboutHelp = "ヘルプウィンドウについて";
inline constexpr const char* kMenuTutorial = "チュートリアル...";
inline constexpr const char* kMenuErrorReport = "エラー報告...";
inline constexpr const char* kMenuSupport = "サポート情報";
inline constexpr const char* kMenuVersion = "最新バージョンチェック...";
inline constexpr const char* kMenuAbout = "Zentravoについて";

// Questions and messages (those of clearing and the defaults are the engine's)
inline constexpr const char* kQuitQuestion = "Zentravoを終了してもよろしいですか";
inline constexpr const char* kAboutHelp =
    "ヘルプウィンドウには、各機能の説明や脳活性についての詳しい情報がかかれています。"
    "説明を表示するには、知りたい項目にマウスを重ねるだけで表示されます。"
    "尚、説明文が長くて画面上にすべての説明文が表示しきれない場合にはその場で右クリックしたまま"
    "アプリケーションのウィンドウから出てから離して下さい。"
    "そしてヘルプウィンドウをスクロールすることですべての説明がみれるようになっています。";

}  // namespace rp::texts::main_window
