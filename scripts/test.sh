#!/usr/bin/env bash
# Builds and runs every test: release first, then under AddressSanitizer and UBSan; after the
# release tests, the install and package test on what `cmake --install` and cpack make.
# PRESETS="release" scripts/test.sh runs one preset only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
# Folders stack one way; a cycle or an upward include fails here before anything is built.
/usr/bin/python3 tools/include_graph.py
# The art is generated: what is committed must be exactly what the generator draws.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  /usr/bin/python3 tools/gen_sprites.py >/dev/null
  if [ -n "$(git status --porcelain -- assets/sprites assets/themes)" ]; then
    echo "tools/gen_sprites.py draws other pictures than the committed ones:" >&2
    git status --porcelain -- assets/sprites assets/themes >&2
    exit 1
  fi
fi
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
# Seeded games played through the player's input path under the sanitizers, under a minute.
case " ${PRESETS:-release asan} " in
  *" asan "*) /usr/bin/python3 tools/soak.py --binary build/asan/plenquor --seconds 40 ;;
esac
# Every reader of outside bytes under libFuzzer, about a minute in all (FUZZ_SECONDS per target).
FUZZ_SECONDS=${FUZZ_SECONDS:-8} scripts/fuzz.sh
# The browser build, under node and in headless Chromium (scripts/test-web.sh; it needs the release
# build above). PLENQUOR_WEB=0 leaves it out.
if [ "${PLENQUOR_WEB:-1}" != 0 ] && [[ " ${PRESETS:-release asan} " == *" release "* ]]; then
  echo "== web"
  timeout 2400 scripts/test-web.sh
fi
