#!/usr/bin/env bash
# Builds the release game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake --preset release >/dev/null
cmake --build --preset release --target plenquor
exec build/release/plenquor "$@"
