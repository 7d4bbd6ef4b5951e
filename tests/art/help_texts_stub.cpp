// Stands in for the help-text table while it is not part of this tree; only the design window's
// explanation is needed here.

#include "shell/help_texts.h"

namespace rp {

std::string_view helpText(HelpId id) {
    return id == HelpId::H28 ? "メインウィンドウの背景を変更できます。自分の好みや文字色にあった背"
                               "景を自由に選んでください。"
                             : "";
}

}  // namespace rp
