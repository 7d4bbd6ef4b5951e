#pragma once

#include <string>

namespace rp {

// Starts a program by its path, directly (no shell, no arguments), detached: the program runs on
// its own and is never heard from again.
class ProcessLauncher {
  public:
    virtual ~ProcessLauncher() = default;
    // Returns false when the program cannot be started (missing, not executable, ...).
    [[nodiscard]] virtual bool startDetached(const std::string& program) = 0;
};

}  // namespace rp
