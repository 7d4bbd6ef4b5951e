#!/usr/bin/env bash
# Measures the real main window on a private X server (xvfb-run) and prints the figures.
#   bench/display/run.sh [--quick | --answering | --one SECONDS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target bench_display recallpad >/dev/null
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x600x24" build/bench/display/bench_display "$@"
