#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy, warnings as errors) over the product's sources, with the compile
# commands of the normal build (tools/test.sh makes it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if [ ! -f build/compile_commands.json ]; then
  cmake --preset default >/dev/null
fi
folders=(engine platform results support widgets main_window settings design about app journal
         keeperpage/lib keeperpage/host keeperpage/store)
mapfile -t sources < <(git ls-files "${folders[@]/%//*.cpp}")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${sources[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet >"$log" 2>&1 ||
  status=$?
if [ "$status" -ne 0 ] || grep -q -E '(error|warning):' "$log"; then
  grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log"
  echo "tidy: findings above"
  exit 1
fi
echo "tidy: clean (${#sources[@]} files)"
