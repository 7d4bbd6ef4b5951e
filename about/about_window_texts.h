#pragma once

// The texts of the About window, in one place.

#include <string_view>

namespace rp::texts::about_window {

inline constexpr std::string_view kCaptionPrefix = "About ";
inline constexpr std::string_view kLanguage = " Language : Japanese";
inline constexpr std::string_view kSupportPage = "サポートページ";
inline constexpr std::string_view kSupportMail = "サポートメール";
inline constexpr std::string_view kMaker = "Veltrane";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kSysInfo = "システム情報";
inline constexpr std::string_view kDescriptionTitle = "ソフト紹介";
inline constexpr std::string_view kMailMessagePrefix = "サポートメールアドレス：";
// The description, with its leading blank; the label shows it without the blank.
inline constexpr std::string_view kDescription =
    " 右脳及び記憶力を活性化するソフト。日ごろ優位になりがちな左脳は、処理スピードが右脳よりも劣り"
    "ます。"
    "それゆえ近年では左脳中心の生活よりも、右脳を中心とした能力に注目が注がれています。"
    "このアプリケーションでは、個人にあった詳細な設定を指定できる上、右脳を活性化するのに必要な瞬間"
    "表示設定も"
    "できるようになっています。前述したように瞬間的に表示されるもの認識できるのは、処理スピードの速"
    "い右脳で、"
    "右脳を鍛錬できるようにスピード設定を変更できます。はじめのうちは、早すぎて記憶できなくても、"
    "自分にあったスピードを細かく設定できるので、個人のペースにあわせて徐々にスピードを上げて鍛錬で"
    "きます。"
    "毎日行うことで徐々に右脳が活性化されていきます。";

}  // namespace rp::texts::about_window
