#!/usr/bin/env bash
# Writes screenshots of the splash, the help window and the main window in each phase.
#   tools/screenshots/take.sh [output folder]     (default: build/screenshots)
# Builds the helper program and runs it on a private X server (xvfb-run).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
out=$(realpath -m "${1:-build/screenshots}")
mkdir -p "$out"
cmake --preset default >/dev/null
cmake --build --preset default --target recallpad_screenshots >/dev/null
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1280x800x24" build/tools/screenshots/recallpad_screenshots "$out"
ls "$out"
