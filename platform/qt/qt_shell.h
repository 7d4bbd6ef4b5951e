#pragma once

#include <QUrl>

#include "platform/shell.h"

namespace rp {

// Returns the address a shell target stands for: web and mail addresses as they are, anything
// else as a local file. Targets in other schemes become local paths too, so an address from
// outside cannot start an arbitrary URL handler.
[[nodiscard]] QUrl shellTargetUrl(std::string_view target);

// Opens targets with the desktop's default handler (QDesktopServices).
class QtShell final : public Shell {
  public:
    void open(std::string_view target) override;
};

}  // namespace rp
