#pragma once
// The host program's commands; each returns the process exit status.
#include "keeperpage/host/host_options.h"

namespace keeper {

[[nodiscard]] int setPasswordCommand(const HostOptions& options);
[[nodiscard]] int registerCommand(const HostOptions& options, bool add);
[[nodiscard]] int serveCommand(const HostOptions& options);

}  // namespace keeper
