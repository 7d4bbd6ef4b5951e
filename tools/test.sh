#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test.
#   tools/test.sh           normal build in build/
#   tools/test.sh --asan    AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset=default
if [ "${1:-}" = "--asan" ]; then preset=asan; fi
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" --timeout 600
