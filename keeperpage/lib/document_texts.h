#pragma once
// Every text UserDocument1 shows or builds.
namespace keeper::document_texts {

inline constexpr const char* kIncorrect = "incorrect";
inline constexpr const char* kLeave = "Sorry. Please leave from here.";
// supportSiteAddress = supportHost + kSupportFolder; the support page is that + kSupportPage.
inline constexpr const char* kSupportFolder = "/vlt_suppprt/";
inline constexpr const char* kSupportPage = "index.htm";

}  // namespace keeper::document_texts
