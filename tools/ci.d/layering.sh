#!/usr/bin/env bash
# Fails when a product file includes a folder above its own layer (tools/layers.txt).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
python3 tools/layering.py
