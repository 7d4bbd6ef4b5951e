/*
 * Holds the results window's fixed captions and the texts of its print questions as string_view
 * constants; each view covers just the literal's characters, without the terminating zero.
 */
#pragma once

// Every text the results window shows, and those of its printing questions.

#include <string_view>

namespace rp::texts::results_window {

inline constexpr std::string_view kTitle = "成績表示";
inline constexpr std::string_view kAnsweredCaption = "全回答数";
inline constexpr std::string_view kCorrectCaption = "正解数";
inline constexpr std::string_view kWrongCaption = "不正解数";
inline constexpr std::string_view kLengthMismatchCaption = "桁数ミス回数";
inline constexpr std::string_view kAverageTimeCaption = "入力平均時間";
inline constexpr std::string_view kScoreCaption = "スコア";
inline constexpr std::string_view kPerModeHeading = "モード別解答回数";
inline constexpr std::string_view kDigitsCaption = "数字入力モード";
inline constexpr std::string_view kLettersCaption = "英字入力モード";
inline constexpr std::string_view kMixedCaption = "混合モード";
inline constexpr std::string_view kAccuracyCaption = "正解率";  // above the scale and on the bar
inline constexpr std::string_view kScaleZero = "0";
inline constexpr std::string_view kScaleQuarter = "25";
inline constexpr std::string_view kScaleHalf = "50";
inline constexpr std::string_view kScaleThreeQuarters = "75";
inline constexpr std::string_view kScaleFull = "100";
inline constexpr std::string_view kCommentInitial = "コメント記入欄";
inline constexpr std::string_view kPrintButton = "成績印刷";
inline constexpr std::string_view kCloseButton = "閉じる";
inline constexpr std::string_view kMakerName = "Veltrane";
inline constexpr std::string_view kStampGap = "    ";  // between date and time

// Printing.
inline constexpr std::string_view kAskPrint = "成績を印刷しますか？";
// printResults asks kAskPrint with Yes and No under this title, and any answer but Yes ends the
// procedure before the window is touched.
inline constexpr std::string_view kAskPrintTitle = "成績印刷確認";
inline constexpr std::string_view kAskComment = "コメントを入力し印刷しますか？";
inline constexpr std::string_view kAskCommentTitle = "コメント入力確認";
// Used as the title of the input box, whose prompt and starting text are empty. Together with
// kCommentTooLong it tells the user the limit that commentFits checks, and askComment repeats the
// input until a comment passes, so the wording of both must follow that check.
inline constexpr std::string_view kCommentInputTitle = "50文字以内でコメントを入力してください。";
inline constexpr std::string_view kCommentTooLong = "50文字以内で再度入力して下さい。";
inline constexpr std::string_view kCommentTooLongTitle = "Error";
// Asked with OK and Cancel after the comment. Any answer but OK returns from printResults, and the
// printing scope still shows the print button again, clears the title and hides the comment line.
inline constexpr std::string_view kPrinterReady =
    "プリンターの準備が完了したらOKを押してください。印刷を中止したい場合はキャンセルを押してくださ"
    "い。";
inline constexpr std::string_view kPrinterReadyTitle = "印刷確認";
// Shown with an empty title once the window is restored, when printPage reports NoPrinter;
// kPrintFailed below is shown the same way for Failed.
inline constexpr std::string_view kNoPrinter =
    "既定のプリンターが見つからないため、印刷できませんでした。プリンターの設定を確認してください"
    "。";
inline constexpr std::string_view kPrintFailed =
    "プリンターに送れなかったため、印刷できませんでした。プリンターの状態を確認してください。";

}  // namespace rp::texts::results_window
