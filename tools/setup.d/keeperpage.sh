#!/usr/bin/env bash
# Installs playwright-core for keeperpage's browser tests (they drive Debian's chromium; no
# browser is downloaded). Idempotent, and needs no network when the pinned version is installed.
set -euo pipefail
if ! command -v npm >/dev/null; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "setup: installing npm"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm >/dev/null
fi
dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../keeperpage/tests/browser" && pwd)"
wanted=$(node -p "require('$dir/package.json').dependencies['playwright-core']")
have=$(node -p "try { require('$dir/node_modules/playwright-core/package.json').version } catch { '' }")
if [ "$have" = "$wanted" ]; then
  exit 0
fi
echo "setup: installing playwright-core $wanted for the keeperpage browser tests"
cd "$dir"
npm ci --no-audit --no-fund --loglevel=error
