/*
 * Holds the journal window's Japanese texts as compile-time constants, grouped by where they
 * appear: controls, pages, modes and verdicts, the serial-position choosers, chart titles and
 * axes, the latest-answers table, the chart summaries, the status line and the dialogs. The
 * templates use Qt's %1, %2 ... markers, which QString::arg fills from the lowest number upward,
 * so the number and order of markers must match what the caller passes. The array constants are
 * indexed by enum positions, so their order is part of the contract with that code.
 */
#pragma once

// Every text the journal window and its charts show.

namespace rp::journal::texts {

inline constexpr const char* kTitle = "学習記録";

// Controls.
inline constexpr const char* kRecording = "記録する";
inline constexpr const char* kClear = "記録を消去...";
inline constexpr const char* kRange = "期間を指定";
inline constexpr const char* kRangeDash = "〜";
inline constexpr const char* kRangeFromName = "書き出す期間の開始日";
inline constexpr const char* kRangeToName = "書き出す期間の終了日";
inline constexpr const char* kExport = "CSV書き出し...";
inline constexpr const char* kClose = "閉じる";
inline constexpr const char* kStatusName = "学習記録の状態";
inline constexpr const char* kTabsName = "学習記録の表示";

// Pages.
inline constexpr const char* kProgressPage = "日ごとの上達";
inline constexpr const char* kSerialPage = "位置ごとの誤り";
inline constexpr const char* kDisplayPage = "表示時間";
inline constexpr const char* kLatestPage = "最近の解答";

// Character modes, verdicts, directions.
inline constexpr const char* kModes[] = {"数字", "英字", "混合"};
inline constexpr const char* kReverseSuffix = "・リバース";
inline constexpr const char* kCorrect = "正解";
inline constexpr const char* kWrong = "不正解";
inline constexpr const char* kTimedOut = "時間切れ";
// Indexed by the direction's enum value; the first entry covers both directions together.
inline constexpr const char* kDirections[] = {"通常とリバース", "通常のみ", "リバースのみ"};

// The serial-position choosers.
inline constexpr const char* kModeCaption = "モード";
inline constexpr const char* kDigitsCaption = "桁数";
inline constexpr const char* kDirectionCaption = "入力";
// For example, 7 and 35 give "7桁 (35回)".
inline constexpr const char* kDigitsItem = "%1桁 (%2回)";  // digit count, answers

// Charts.
inline constexpr const char* kProgressChartName = "日ごとの正解率と解答数のグラフ";
inline constexpr const char* kLongestChartName = "日ごとの最長正解桁数のグラフ";
inline constexpr const char* kSerialChartName = "文字の位置ごとの誤りの割合のグラフ";
inline constexpr const char* kDisplayChartName = "表示時間の差の分布のグラフ";
inline constexpr const char* kAccuracyAxis = "正解率 (%)";
inline constexpr const char* kAnswersAxis = "解答数";
inline constexpr const char* kLongestAxis = "最長正解 (桁)";
inline constexpr const char* kAccuracySeries = "%1 正解率";  // mode
inline constexpr const char* kAnswersSeries = "%1 解答数";   // mode
inline constexpr const char* kPositionAxis = "何文字目 (入力順)";
inline constexpr const char* kWrongShareAxis = "誤りの割合 (%)";
inline constexpr const char* kWrongShareSeries = "誤りの割合";
inline constexpr const char* kDifferenceAxis = "実際の表示時間 − 設定 (ms)";
inline constexpr const char* kCountAxis = "回数";
inline constexpr const char* kCountSeries = "表示の回数";
inline constexpr const char* kChartsMissing = "グラフを表示できません: %1";

// The latest answers.
inline constexpr const char* kLatestName = "最近の解答の一覧";
// The seven column headers, in the table's column order.
inline constexpr const char* kColumns[] = {"日時", "モード", "桁数",    "表示された文字列",
                                           "解答", "判定",   "解答時間"};
inline constexpr const char* kAnswerSeconds = "%1 秒";
inline constexpr const char* kWrongAt = "%1文字目が誤り";
inline constexpr const char* kMissingFrom = "%1文字目から入力なし";
inline constexpr const char* kExtraFrom = "%1文字目から余分";
inline constexpr const char* kAllRight = "すべて正しい";
inline constexpr const char* kListSeparator = "、";

// Summaries (read by screen readers as the charts' descriptions).
inline constexpr const char* kNoAnswers = "まだ解答の記録がありません。";
// %1 is the number of days and %2 the number of answers, both already grouped for the locale.
inline constexpr const char* kProgressTotal = "%1日間・%2回の解答の記録です。";
inline constexpr const char* kProgressLatestDay = "最新の日 (%1):";
// The % that follows %2 stays literal because arg replaces only % followed by digits. The call
// fills mode, percent and count in one arg and the longest length in a second arg.
inline constexpr const char* kProgressMode = "%1 正解率%2% (%3回、最長正解%4桁)";
inline constexpr const char* kProgressModeNoCorrect = "%1 正解率%2% (%3回、正解なし)";
inline constexpr const char* kProgressChange = "最初の日からの正解率の変化:";
// %2 arrives with its sign already attached; only positive changes get "+".
inline constexpr const char* kProgressChangeMode = "%1 %2ポイント";
inline constexpr const char* kSerialNone = "%1・%2桁・%3の解答はまだありません。";
// Filled by one arg call with eight strings: mode, digits, direction, answers, then the worst
// position and its share, then the best position and its share.
inline constexpr const char* kSerialSummary =
    "%1・%2桁・%3の解答%4回 (時間切れの解答は含みません)。誤りがいちばん多いのは%5文字目 (%6%)、"
    "いちばん少ないのは%7文字目 (%8%) です。";
inline constexpr const char* kSerialNoneWrong =
    "%1・%2桁・%3の解答%4回 (時間切れの解答は含みません)。どの位置も間違えていません。";
inline constexpr const char* kDisplayNone = "表示時間の計測はまだありません。";
// The five markers are the measured count, the median, lowest and highest differences (each
// already signed), and the whole-percent share within ±1 ms.
inline constexpr const char* kDisplaySummary =
    "表示時間を計測した表示%1回: 設定との差の中央値%2 ms、範囲%3〜%4 ms、±1 ms以内が%5%。";
// Appended right after the measured summary or the no-measurement text, with no separator.
inline constexpr const char* kDisplayUnmeasured = "計測できなかった表示%1回。";
// %1 is the number of rows shown and %2 the total number of answers.
inline constexpr const char* kLatestSummary =
    "最近の解答%1件 (全%2件) を新しい順に並べています。間違えた文字は赤の下線、入力しなかった文字"
    "は「_」で示します。";

// The status line.
inline constexpr const char* kOpening = "学習記録を開いています...";
// %2 receives the journal path in native separators.
inline constexpr const char* kRecordingOn =
    "記録中です。記録された解答は%1件です。記録ファイル: %2";
inline constexpr const char* kRecordingOffByUser =
    "記録を止めています (「記録する」のチェックが外れています)。記録された解答は%1件です。";
// The reason for the stop is appended straight after this prefix.
inline constexpr const char* kStoppedPrefix = "この実行中は記録を止めました: ";
inline constexpr const char* kFolderUnwritable = "記録ファイルのフォルダーに書き込めません (%1)。";
inline constexpr const char* kDiskFull = "ディスクがいっぱいです。";
inline constexpr const char* kUnavailable = "記録のための部品を読み込めません (%1)。";
inline constexpr const char* kWriteFailed = "記録ファイルに書き込めませんでした (%1)。";
inline constexpr const char* kDamagedWhileOpen =
    "記録ファイルが壊れました。次に起動したとき別の名前に移し、新しい記録を始めます。";
inline constexpr const char* kNewerSchema =
    "この記録ファイルは新しい版のRecallPadで作られたため、読み取り専用で開いています。表示と書き"
    "出しはできますが、記録と消去はできません。";
inline constexpr const char* kMovedAside =
    "記録ファイルが壊れていたため %1 に移し、新しい記録を始めました。";
inline constexpr const char* kDropped = "記録できなかった解答: %1件。";
// %1 receives the reader's error text.
inline constexpr const char* kUnreadable = "記録ファイルを読めません: %1";
inline constexpr const char* kExported = "%1件の解答を書き出しました: %2";

// Questions and messages.
inline constexpr const char* kConfirmTitle = "確認";
inline constexpr const char* kConfirmClear =
    "学習記録をすべて消去しますか？ 消去した記録は元に戻せません。";
inline constexpr const char* kExportTitle = "CSV書き出し";
inline constexpr const char* kExportFilter = "CSVファイル (*.csv)";
inline constexpr const char* kExportFileName = "recallpad-journal-%1.csv";  // yyyyMMdd
inline constexpr const char* kExportFailed = "CSVファイルを書き出せませんでした。\n%1";

}  // namespace rp::journal::texts
