#pragma once

#include "platform/process_launcher.h"

namespace rp {

// Starts programs with QProcess::startDetached.
class QtProcessLauncher final : public ProcessLauncher {
  public:
    [[nodiscard]] bool startDetached(const std::string& program) override;
};

}  // namespace rp
