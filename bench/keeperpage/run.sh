#!/usr/bin/env bash
# Benchmark of keeperpage-host, run by hand (not part of ctest):
#   bench/keeperpage/run.sh [BUILD_DIR] [extra keeperpage_load options]
# Sets a random password in a temporary folder, registers the library, starts the host on a free
# port of 127.0.0.1, drives it with keeperpage_load (200 concurrent page loads and 1,000 checks,
# twice) and prints the figures and the host's memory between the phases. The guessing throttle
# is opened wide (--failed-checks-per-minute): this measures throughput, and half the checks are
# wrong passwords; the attack run measures the throttle.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
shift || true
host="$build/keeperpage/keeperpage-host"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

password="$(head -c 18 /dev/urandom | base64)"
printf '# everything comes from the options\n' >"$work/keeperpage.conf"
common=(--config "$work/keeperpage.conf" --registry "$work/registry" --password-file "$work/hash")
printf '%s\n' "$password" | "$host" set-password "${common[@]}" >/dev/null
"$host" register "${common[@]}" --library "$build/keeperpage/libkeeperpage.so" >/dev/null
"$host" serve "${common[@]}" --assets "$root/keeperpage/page" --port 0 \
  --support-host https://support.example.com --failed-checks-per-minute 100000 \
  >"$work/out" 2>"$work/log" &
pid=$!
for _ in $(seq 100); do
  grep -q "listening on" "$work/out" && break
  sleep 0.1
done
url="$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$work/out")"
echo "host $url (pid $pid), $(nproc) cores; each check is one argon2id verification" \
     "(interactive limits: 2 passes over 64 MiB), at most 4 at once (--max-checks)"
KEEPERPAGE_BENCH_PASSWORD="$password" "$build/bench/keeperpage/keeperpage_load" \
  --url "$url" --pid "$pid" "$@"
kill "$pid"
wait "$pid" || true
pid=""
echo "host log: $(wc -l <"$work/log") lines, $(grep -cF -- "$password" "$work/log" || true) with the password"
