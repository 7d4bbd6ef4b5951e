/*
 * Supplies the maker line as a view of a string literal, so it stays valid for the whole run.
 */
#include "shell/help_texts.h"

namespace rp {

std::string_view makerHelpLine() { return "このソフトは Veltrane グループが制作しました。"; }

}  // namespace rp
