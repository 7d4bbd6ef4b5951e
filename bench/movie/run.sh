#!/usr/bin/env bash
# Builds the movie benchmark and runs it on a private X server, as the support window plays the
# logo on a desktop (--offscreen: on Qt's offscreen platform instead, without an X server).
#   bench/movie/run.sh [--offscreen] [SECONDS] [WIDTHxHEIGHT] [--mitshm]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target movie_bench >/dev/null
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
if [[ "${1:-}" == --offscreen ]]; then
  shift
  XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen build/bench/movie/movie_bench "$@"
else
  XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1024x600x24" build/bench/movie/movie_bench "$@"
fi
