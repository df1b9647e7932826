#!/usr/bin/env bash
# Builds and runs every test: release first, then under AddressSanitizer and UBSan.
# PRESETS="release" scripts/test.sh runs one preset only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Folders stack one way; a cycle or an upward include fails here before anything is built.
/usr/bin/python3 tools/include_graph.py
for preset in ${PRESETS:-release asan}; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
done
