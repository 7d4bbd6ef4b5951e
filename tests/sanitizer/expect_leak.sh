#!/usr/bin/env bash
# Runs the deliberately leaking program and passes only when LeakSanitizer caught its block: the
# report names the block's size and the function that leaked it, and the leak failed the program
# (a report with exit code 0 would let every leak in the suite pass unnoticed).
#   expect_leak.sh <program> <mode>
set -uo pipefail
output=$("$@" 2>&1)
code=$?
printf '%s\n' "$output"
if [ "$code" -eq 0 ]; then
  echo "FAIL: the program leaked and still exited with 0"
  exit 1
fi
# The report's stack for the 4242-byte block runs until the next empty line.
if ! awk '/^Direct leak of 4242 byte\(s\) in 1 object\(s\)/ { inside = 1; next }
          inside && /^$/ { inside = 0 }
          inside && /leakOneBlock/ { found = 1 }
          END { exit !found }' <<<"$output"; then
  echo "FAIL: LeakSanitizer did not report the deliberate leak"
  exit 1
fi
echo "ok: the deliberate leak was reported and failed the program (exit $code)"
