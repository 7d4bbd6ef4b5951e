#!/usr/bin/env bash
# The real program measured from outside, in a private X server. By default flash timing: the
# probe's self-test, then recallpad and a plain Xlib client flashed in the same X server, timed by
# the same probe (X DAMAGE, CLOCK_MONOTONIC), printed side by side with the goals. --cpu SECONDS
# measures the program's processor time idle and answering instead. Not a ctest test: run it by
# hand on an idle machine. Options go to outside.py (--help lists them):
#   bench/display/outside.sh [--trials N] [--seconds 0.01,0.1,1,2,10] [--no-self-test] [--split]
#                            [--cpu SECONDS] [--logs DIR] [--title TITLE] [--recallpad PATH]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset default >/dev/null
cmake --build --preset default --target recallpad flash_probe plain_flash >/dev/null
programs=build/bench/display/outside_programs.env
if [[ ! -f "$programs" ]]; then
  echo "outside.sh: the probe was not built (install libx11-dev libxdamage-dev libxfixes-dev" \
       "libxtst-dev: bash tools/setup.sh)" >&2
  exit 1
fi

work=$(mktemp -d)
chmod 700 "$work"
server=
trap '[[ -n "$server" ]] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# A private X server on a display it picks itself, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.05
done
if [[ ! -s "$work/display" ]]; then
  cat "$work/xvfb.log" >&2
  echo "outside.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export OUTSIDE_X_SERVER_PID=$server
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The program records answers: into a journal of the run's own, never the user's.
export XDG_DATA_HOME="$work/data"
# A desktop session has a session bus; without one the accessibility hook starts dbus-launch.
session=()
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]] && command -v dbus-run-session >/dev/null; then
  session=(dbus-run-session --)
fi
"${session[@]}" /usr/bin/python3 bench/display/outside.py --programs "$programs" "$@" \
  2> >(grep -v 'Failed to set fd limit' >&2)
