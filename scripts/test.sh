#!/usr/bin/env bash
# Builds and runs every test: release first, then under AddressSanitizer and UBSan; after the
# release tests, the install and package test on what `cmake --install` and cpack make.
# PRESETS="release" scripts/test.sh runs one preset only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# Folders stack one way; a cycle or an upward include fails here before anything is built.
/usr/bin/python3 tools/include_graph.py
for preset in ${PRESETS:-release asan}; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j"$(nproc)"
  if [ "$preset" = release ]; then
    echo "== install"
    timeout 600 tests/install/test_install.sh build/release
  fi
done
