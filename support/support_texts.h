/*
 * Holds, as constexpr UTF-8 string views, the captions, labels, prompts and messages of the
 * report, manual-mail, support-information and version-check windows. The windows turn them into
 * QString where they use them, while building their controls or when a send or clear step shows a
 * message. The manual-mail window shows the same mail subject the report window sends with, so a
 * report sent by hand carries the same subject line as one sent automatically.
 */
#pragma once

// Every text the support windows show or send, in one table (UTF-8).

#include <string_view>

namespace rp::texts::support {

// Report window (ErrorReportWindow).
inline constexpr std::string_view kErrorReportCaption = "サポートフォーム";
// Adjacent literals join into one string at compile time, so the breaks inside words never show in
// the text.
inline constexpr std::string_view kErrorReportIntro =
    " このウィンドウは、エラー等のソフトの障害が生じた際にご利用いただくための機能です。エラー報告"
    "の"
    "他にもご質問やご意見等も送信いただいてかまいません。エラー報告の場合はエラーが発生した状況など"
    "詳しくご入力ください。";
// The spaces at each end widen the black banner that the report window lays over its intro while a
// mail goes out.
inline constexpr std::string_view kSendingNotice = "  送信中です。しばらくお待ち下さい。  ";
inline constexpr std::string_view kPersonalHeading = "個人情報";
// Shown in red below the evaluation field, spanning both grid columns.
inline constexpr std::string_view kKanaNotice =
    "入力時には半角カナは利用しないでください。エラー発生の原因になります。";
inline constexpr std::string_view kPcHeading = "ご利用のPCについて";
inline constexpr std::string_view kNameLabel = "名前";
inline constexpr std::string_view kMailLabel = "E-mail";
inline constexpr std::string_view kEvaluationLabel = "ソフトの評価";
inline constexpr std::string_view kPcModelLabel = "PCのモデル名(製作社名, 型名など)";
inline constexpr std::string_view kCpuLabel = "CPU";
inline constexpr std::string_view kMemoryLabel = "メモリ";
inline constexpr std::string_view kOsLabel = "O S  （Windows 95/98/ME/2000）";
inline constexpr std::string_view kErrorLabel = "エラーについて詳細をご記入ください。";
inline constexpr std::string_view kSendButton = "送信";
inline constexpr std::string_view kClearButton = "データ消去";
inline constexpr std::string_view kCloseButton = "閉じる";

// Title of the input dialog that send() opens; the retyped address must equal the mail box text
// exactly.
inline constexpr std::string_view kConfirmMailTitle = "もう一度 E-mailアドレスを入力してください。";
// Shown when that dialog returns an empty string; the window stays open for another try.
inline constexpr std::string_view kRetry = "再度実行してください。";
inline constexpr std::string_view kMailMismatch =
    "ご記入いただいたE-mailアドレスが一致しませんでした。再度メールアドレスをご確認ください。";
// Shown when checkMailAddress rejects the address, which is checked only after the retyped copy
// has matched.
inline constexpr std::string_view kMailInvalid =
    "ご記入いただいたE-"
    "mailアドレスは送信に使用できない形式です。半角英数字のメールアドレスを1つだけ"
    "ご記入ください（例: name@example.com）。";
// Shown when the platform family is neither the one with nor the one without automatic mail; the
// window stays open.
inline constexpr std::string_view kOsConfirmationError = "os confirmation error";
inline constexpr std::string_view kSent = "正常に送信されました。";
// Shown, under kSendFailedTitle, before the manual-mail window opens, after a failed machine query
// or a failed delivery.
inline constexpr std::string_view kSendFailed =
    "送信処理中にエラーが発生しました。次に開くウィンドウの指示に従い、手動でメールを送信してくださ"
    "い"
    "。";
inline constexpr std::string_view kSendFailedTitle = "Error";
// Asked as a yes/no question under kConfirmTitle; any answer but yes leaves the boxes as they are.
inline constexpr std::string_view kClearQuestion = "記入した情報を消去してよろしいですか？";
inline constexpr std::string_view kConfirmTitle = "確認";

// The report mail.
inline constexpr std::string_view kMailSubject = "Support about zt";

// Manual-mail window (ManualMailWindow).
inline constexpr std::string_view kManualMailCaption =
    "ご記入いただいたエラー報告をメールで送信ください。";
inline constexpr std::string_view kManualMailIntro =
    "送信処理中にエラーが発生したため、送信がキャンセルされました。恐れ入りますが、お使いの環境では"
    "自動送信ができませんでしたので、ご記入いただいたエラー報告を下記アドレスまで手動で送信ください"
    "ま"
    "すようお願い申し上げます。下記の内容をコピーしてメールに貼り付けてください。";
inline constexpr std::string_view kSubjectLabel = "タイトル";
inline constexpr std::string_view kAddressLabel = "メールアドレス";
inline constexpr std::string_view kBodyLabel = "本文";

// Support information window (SupportInfoWindow).
inline constexpr std::string_view kSupportInfoCaption = "サポート情報";
inline constexpr std::string_view kSiteLabel = "VLT サポートサイト";
inline constexpr std::string_view kShowSiteButton = "サイト表示";
inline constexpr std::string_view kSupportMailLabel = "VLT サポートメールアドレス";
inline constexpr std::string_view kSendMailButton = "メール送信";
inline constexpr std::string_view kNoMovie = "Preview error (no movie)";

// Version check window (VersionCheckWindow) and its error window (VersionCheckFailedWindow).
inline constexpr std::string_view kVersionCheckCaption = "最新バージョンチェック";
inline constexpr std::string_view kVersionCheckIntro =
    "　現在インストールされているバージョンよりも最新のバージョンが公表されているかどうかをインター"
    "ネッ"
    "トに接続して調べます。この機能を利用する際は、インターネットに接続できる環境である必要がありま"
    "す"
    "。";
inline constexpr std::string_view kVersionCheckLink = "Version Check";
inline constexpr std::string_view kUpToDate =
    "現在インストールされているソフトは最新バージョンです。";
inline constexpr std::string_view kNewerQuestion =
    "インターネット上に最新バージョンが公開されています。今すぐ、VLTのサポートサイトのページを表示"
    "し"
    "確認しますか？";
inline constexpr std::string_view kNewerTitle =
    "バージョンを確認した結果、最新のバージョンがWEB上にあります。";
inline constexpr std::string_view kCheckFailed =
    "エラーが発生しました。次に表示されるウィンドウの指示に従って対処してください。（form10.label2."
    "click）";
inline constexpr std::string_view kCheckFailedTitle = "エラーが発生しました。";
inline constexpr std::string_view kVersionCheckFailedCaption = "確認作業中にエラーが発生しました。";
inline constexpr std::string_view kVersionCheckFailedText =
    " 最新バージョンがWEB上に公開されているかを確認中に、エラーが発生しました。考えられるエラーは、"
    "イ"
    "ンターネットに接続できない環境にあるか、サポートサイトが何らかの原因によりダウンしている可能性"
    "が"
    "あります。解決策として、インターネットを利用できる環境に整備してください。環境が整っている場合"
    "は"
    "、お手数ですが、もうしばらく経ってから再度試行してください。もし、それでもご利用いただけない場"
    "合"
    "は、お手数ですが、当サイトを下に設置されているボタンを利用して表示させ、ご利用者ご自身でご確認"
    "く"
    "ださるか、メールにてお知らせください。";

}  // namespace rp::texts::support
