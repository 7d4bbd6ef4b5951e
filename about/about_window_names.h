#pragma once

// The object names of the About window and its controls. Tests and screen readers find the
// controls by these names, so they stay as they are.

namespace rp::names::about_window {

inline constexpr char kWindow[] = "frmAbout";
inline constexpr char kIconPicture[] = "picIcon";
inline constexpr char kTitleLabel[] = "lblTitle";
inline constexpr char kVersionLabel[] = "lblVersion";
inline constexpr char kLanguageLabel[] = "Label1";
inline constexpr char kSupportPageCaption[] = "Label3";
inline constexpr char kSupportMailCaption[] = "Label4";
inline constexpr char kSupportPageBox[] = "Text2";
inline constexpr char kSupportMailBox[] = "Text1";
inline constexpr char kDescriptionLabel[] = "lblDescription";
inline constexpr char kOkButton[] = "cmdOK";
inline constexpr char kSysInfoButton[] = "cmdSysInfo";
// The strip along the bottom drawn in the transparency key, and the maker's red bar in it.
inline constexpr char kMakerStrip[] = "Picture1";
inline constexpr char kMakerBox[] = "Text7";

}  // namespace rp::names::about_window
