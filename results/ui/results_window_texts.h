#pragma once

// Every text the results window shows, and those of its printing questions.

namespace rp::texts::results_window {

inline constexpr const char* kTitle = "成績表示";
inline constexpr const char* kAnsweredCaption = "全回答数";            // Label2
inline constexpr const char* kCorrectCaption = "正解数";               // Label3
inline constexpr const char* kWrongCaption = "不正解数";               // Label4
inline constexpr const char* kLengthMismatchCaption = "桁数ミス回数";  // Label8
inline constexpr const char* kAverageTimeCaption = "入力平均時間";     // Label5
inline constexpr const char* kScoreCaption = "スコア";                 // Label9
inline constexpr const char* kPerModeHeading = "モード別解答回数";     // Label20
inline constexpr const char* kDigitsCaption = "数字入力モード";        // Label17
inline constexpr const char* kLettersCaption = "英字入力モード";       // Label18
inline constexpr const char* kMixedCaption = "混合モード";             // Label19
inline constexpr const char* kAccuracyCaption = "正解率";              // Label6, Label15
inline constexpr const char* kCommentInitial = "コメント記入欄";       // Text10
inline constexpr const char* kPrintButton = "成績印刷";                // Command2
inline constexpr const char* kCloseButton = "閉じる";                  // Command1
inline constexpr const char* kMakerName = "Veltrane";                  // Text11
inline constexpr const char* kStampGap = "    ";                       // between date and time

// Printing.
inline constexpr const char* kAskPrint = "成績を印刷しますか？";
inline constexpr const char* kAskPrintTitle = "成績印刷確認";
inline constexpr const char* kAskComment = "コメントを入力し印刷しますか？";
inline constexpr const char* kAskCommentTitle = "コメント入力確認";
inline constexpr const char* kCommentInputTitle = "50文字以内でコメントを入力してください。";
inline constexpr const char* kCommentTooLong = "50文字以内で再度入力して下さい。";
inline constexpr const char* kCommentTooLongTitle = "Error";
inline constexpr const char* kPrinterReady =
    "プリンターの準備が完了したらOKを押してください。印刷を中止したい場合はキャンセルを押してくださ"
    "い。";
inline constexpr const char* kPrinterReadyTitle = "印刷確認";
inline constexpr const char* kNoPrinter =
    "既定のプリンターが見つからないため、印刷できませんでした。プリンターの設定を確認してください"
    "。";
inline constexpr const char* kPrintFailed =
    "プリンターに送れなかったため、印刷できませんでした。プリンターの状態を確認してください。";

}  // namespace rp::texts::results_window
