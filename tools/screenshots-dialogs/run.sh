#!/usr/bin/env bash
# Writes PNG pictures of the settings dialog and the results window (with figures) under a real
# X server.
#   tools/screenshots-dialogs/run.sh [output folder, default screenshots/dialogs]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
out=${1:-screenshots/dialogs}
mkdir -p "$out"
cmake --build build --target dialog_screenshots >/dev/null
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime LC_ALL=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" build/tools/screenshots-dialogs/dialog_screenshots "$out"
ls -l "$out"
