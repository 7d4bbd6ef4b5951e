#!/usr/bin/env bash
# Instructions a tick while answering: runs `bench_display --answering` under callgrind on a
# private X server, counting only its 10 s of answering (both aids on, the caret blinking), and
# prints the instructions over the ticks counted in that time. Instruction counts do not depend on
# the machine's load, so this is the figure to compare two builds by.
#   bench/display/callgrind.sh [OUT_FILE]   (callgrind's profile, for callgrind_annotate)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target bench_display >/dev/null
out=${1:-$(mktemp --suffix=.callgrind)}
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
session=()
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  session=(dbus-run-session --)
fi
# The program records answers: into a journal of the run's own, never the user's.
log=$(XDG_DATA_HOME="$runtime/data" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "${session[@]}" \
  xvfb-run -a -s "-screen 0 1024x600x24" \
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
  build/bench/display/bench_display --answering 2>/dev/null)
echo "$log" | grep -v '^baseline'
ticks=$(echo "$log" | sed -n 's/^ticks counted under callgrind: //p')
total=$(sed -n 's/^totals: //p' "$out" | awk '{print $1}')
if [[ -z "$ticks" || -z "$total" || "$ticks" -eq 0 ]]; then
  echo "callgrind.sh: no ticks or no profile" >&2
  exit 1
fi
awk -v t="$total" -v n="$ticks" 'BEGIN {
  printf "instructions while answering: %d over %d ticks = %.1f k a tick (profile: %s)\n",
         t, n, t / n / 1000, ENVIRON["OUT"] }' OUT="$out"
