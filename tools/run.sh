#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts recallpad.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target recallpad
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "run: start it from a desktop session, or on a headless machine with: xvfb-run -a tools/run.sh" >&2
  exit 1
fi
exec build/app/recallpad "$@"
