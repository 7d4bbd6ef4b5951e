/*
 * Japanese texts for the journal window as string views, turned into QString with toQString where
 * they are used. Entries with %1, %2 and so on are patterns filled with QString::arg, which
 * replaces the lowest-numbered marker first; a % not followed by a digit, as in "%2%", stays a
 * literal percent sign. Several texts serve twice, as a visible caption and as a control's
 * accessible name.
 */
#pragma once

// Every text the journal window and its charts show.

#include <string_view>

namespace rp::texts::journal_window {

inline constexpr std::string_view kTitle = "学習記録";

// Controls.
inline constexpr std::string_view kRecording = "記録する";
inline constexpr std::string_view kClear = "記録を消去...";
inline constexpr std::string_view kRange = "期間を指定";
inline constexpr std::string_view kRangeDash = "〜";
// Accessible names only: the date edits have no visible caption apart from the dash between them.
inline constexpr std::string_view kRangeFromName = "書き出す期間の開始日";
inline constexpr std::string_view kRangeToName = "書き出す期間の終了日";
inline constexpr std::string_view kExport = "CSV書き出し...";
inline constexpr std::string_view kClose = "閉じる";
// Accessible names of the status line and the tab widget, which have no caption of their own.
inline constexpr std::string_view kStatusName = "学習記録の状態";
inline constexpr std::string_view kTabsName = "学習記録の表示";

// Pages.
inline constexpr std::string_view kProgressPage = "日ごとの上達";
// Tab titles, added in this order, so each page's tab index follows it.
inline constexpr std::string_view kSerialPage = "位置ごとの誤り";
inline constexpr std::string_view kDisplayPage = "表示時間";
inline constexpr std::string_view kLatestPage = "最近の解答";

// Character modes, verdicts, directions.
inline constexpr std::string_view kModes[] = {"数字", "英字", "混合"};
// Appended to the mode name for a reverse-mode answer in the latest-answers list.
inline constexpr std::string_view kReverseSuffix = "・リバース";
// Verdict cells; the table draws them in kCorrectColour, kMarkColour and kTimedOutColour.
inline constexpr std::string_view kCorrect = "正解";
inline constexpr std::string_view kWrong = "不正解";
inline constexpr std::string_view kTimedOut = "時間切れ";
// Listed in the direction chooser in this order, so index 0 takes both directions, 1 normal only
// and 2 reverse only.
inline constexpr std::string_view kDirections[] = {"通常とリバース", "通常のみ", "リバースのみ"};

// The serial-position choosers.
inline constexpr std::string_view kModeCaption = "モード";
// The captions also serve as the choosers' accessible names.
inline constexpr std::string_view kDigitsCaption = "桁数";
inline constexpr std::string_view kDirectionCaption = "入力";
// For example 7 digits with 12 answers gives 7桁 (12回).
inline constexpr std::string_view kDigitsItem = "%1桁 (%2回)";  // digit count, answers

// Charts.
inline constexpr std::string_view kProgressChartName = "日ごとの正解率と解答数のグラフ";
inline constexpr std::string_view kLongestChartName = "日ごとの最長正解桁数のグラフ";
inline constexpr std::string_view kSerialChartName = "文字の位置ごとの誤りの割合のグラフ";
inline constexpr std::string_view kDisplayChartName = "表示時間の差の分布のグラフ";
inline constexpr std::string_view kAccuracyAxis = "正解率 (%)";
inline constexpr std::string_view kAnswersAxis = "解答数";
inline constexpr std::string_view kLongestAxis = "最長正解 (桁)";
inline constexpr std::string_view kAccuracySeries = "%1 正解率";  // mode
inline constexpr std::string_view kAnswersSeries = "%1 解答数";   // mode
inline constexpr std::string_view kPositionAxis = "何文字目 (入力順)";
inline constexpr std::string_view kWrongShareAxis = "誤りの割合 (%)";
inline constexpr std::string_view kWrongShareSeries = "誤りの割合";
inline constexpr std::string_view kDifferenceAxis = "実際の表示時間 − 設定 (ms)";
inline constexpr std::string_view kCountAxis = "回数";
inline constexpr std::string_view kCountSeries = "表示の回数";
// Filled with chartsError_ by chartOrNotice and shown in a chart's place.
inline constexpr std::string_view kChartsMissing = "グラフを表示できません: %1";

// The latest answers.
inline constexpr std::string_view kLatestName = "最近の解答の一覧";
// Header captions in the order of LatestAnswersTable's Column enum, When through AnswerTime; there
// are ColumnCount of them, 7.
inline constexpr std::string_view kColumns[] = {"日時", "モード", "桁数",    "表示された文字列",
                                                "解答", "判定",   "解答時間"};
// Filled with the answer time divided by 1000 to one decimal place.
inline constexpr std::string_view kAnswerSeconds = "%1 秒";
inline constexpr std::string_view kWrongAt = "%1文字目が誤り";
inline constexpr std::string_view kMissingFrom = "%1文字目から入力なし";
inline constexpr std::string_view kExtraFrom = "%1文字目から余分";
inline constexpr std::string_view kAllRight = "すべて正しい";
inline constexpr std::string_view kListSeparator = "、";

// Summaries (read by screen readers as the charts' descriptions).
inline constexpr std::string_view kNoAnswers = "まだ解答の記録がありません。";
inline constexpr std::string_view kProgressTotal = "%1日間・%2回の解答の記録です。";
inline constexpr std::string_view kProgressLatestDay = "最新の日 (%1):";
inline constexpr std::string_view kProgressMode = "%1 正解率%2% (%3回、最長正解%4桁)";
// Differs from kProgressMode by replacing the longest-correct count with 正解なし, so it takes three
// values, not four.
inline constexpr std::string_view kProgressModeNoCorrect = "%1 正解率%2% (%3回、正解なし)";
inline constexpr std::string_view kProgressChange = "最初の日からの正解率の変化:";
inline constexpr std::string_view kProgressChangeMode = "%1 %2ポイント";
inline constexpr std::string_view kSerialNone = "%1・%2桁・%3の解答はまだありません。";
// Takes eight values: mode, digit count, direction, answer count, then the most-missed position
// and its share, then the least-missed position and its share.
inline constexpr std::string_view kSerialSummary =
    "%1・%2桁・%3の解答%4回 (時間切れの解答は含みません)。誤りがいちばん多いのは%5文字目 (%6%)、"
    "いちばん少ないのは%7文字目 (%8%) です。";
inline constexpr std::string_view kSerialNoneWrong =
    "%1・%2桁・%3の解答%4回 (時間切れの解答は含みません)。どの位置も間違えていません。";
inline constexpr std::string_view kDisplayNone = "表示時間の計測はまだありません。";
// Five values: measured displays, median difference, lowest and highest difference in ms, and the
// percentage within ±1 ms.
inline constexpr std::string_view kDisplaySummary =
    "表示時間を計測した表示%1回: 設定との差の中央値%2 ms、範囲%3〜%4 ms、±1 ms以内が%5%。";
inline constexpr std::string_view kDisplayUnmeasured = "計測できなかった表示%1回。";
// Two counts: the answers listed and the answers in the whole journal.
inline constexpr std::string_view kLatestSummary =
    "最近の解答%1件 (全%2件) を新しい順に並べています。間違えた文字は赤の下線、入力しなかった文字"
    "は「_」で示します。";

// The status line.
inline constexpr std::string_view kOpening = "学習記録を開いています...";
// %1 is the answer count and %2 the journal file.
inline constexpr std::string_view kRecordingOn =
    "記録中です。記録された解答は%1件です。記録ファイル: %2";
inline constexpr std::string_view kRecordingOffByUser =
    "記録を止めています (「記録する」のチェックが外れています)。記録された解答は%1件です。";
inline constexpr std::string_view kStoppedPrefix = "この実行中は記録を止めました: ";
inline constexpr std::string_view kFolderUnwritable =
    "記録ファイルのフォルダーに書き込めません (%1)。";
inline constexpr std::string_view kDiskFull = "ディスクがいっぱいです。";
inline constexpr std::string_view kUnavailable = "記録のための部品を読み込めません (%1)。";
inline constexpr std::string_view kWriteFailed = "記録ファイルに書き込めませんでした (%1)。";
inline constexpr std::string_view kDamagedWhileOpen =
    "記録ファイルが壊れました。次に起動したとき別の名前に移し、新しい記録を始めます。";
inline constexpr std::string_view kNewerSchema =
    "この記録ファイルは新しい版のRecallPadで作られたため、読み取り専用で開いています。表示と書き"
    "出しはできますが、記録と消去はできません。";
inline constexpr std::string_view kMovedAside =
    "記録ファイルが壊れていたため %1 に移し、新しい記録を始めました。";
inline constexpr std::string_view kDropped = "記録できなかった解答: %1件。";
inline constexpr std::string_view kUnreadable = "記録ファイルを読めません: %1";
inline constexpr std::string_view kExported = "%1件の解答を書き出しました: %2";

// Questions and messages.
inline constexpr std::string_view kConfirmTitle = "確認";
inline constexpr std::string_view kConfirmClear =
    "学習記録をすべて消去しますか？ 消去した記録は元に戻せません。";
inline constexpr std::string_view kExportTitle = "CSV書き出し";
inline constexpr std::string_view kExportFilter = "CSVファイル (*.csv)";
inline constexpr std::string_view kExportFileName = "recallpad-journal-%1.csv";  // yyyyMMdd
inline constexpr std::string_view kExportFailed = "CSVファイルを書き出せませんでした。\n%1";

}  // namespace rp::texts::journal_window
