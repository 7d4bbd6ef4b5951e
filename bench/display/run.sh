#!/usr/bin/env bash
# Measures the real main window on a private X server (xvfb-run) and prints the figures.
#   bench/display/run.sh [--quick | --startup | --answering | --one SECONDS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target bench_display recallpad >/dev/null
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
# A desktop session has a session bus; without one the first label's accessibility hook starts
# dbus-launch and blocks start-up for tens of milliseconds no user would see.
session=()
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  session=(dbus-run-session --)
fi
# The program records answers: into a journal of the run's own, never the user's.
XDG_DATA_HOME="$runtime/data" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
  "${session[@]}" xvfb-run -a -s "-screen 0 1024x600x24" build/bench/display/bench_display "$@" \
  2> >(grep -v 'Failed to set fd limit' >&2)
