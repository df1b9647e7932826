#!/usr/bin/env bash
# The browser build, tested three ways:
#   1. the unit tests compiled to wasm, under node (those that start processes stay out: node has
#      none to start);
#   2. the whole-program flows of the native test binary, run against the node build of the game;
#   3. the page in headless Chromium at a phone's size, with touch (web/test/browser.test.mjs).
# Needs the native release build (scripts/test.sh makes it first). Each step is bounded in time.
set -euo pipefail
# Read whole before it runs, so an edit during a run cannot derail it.
{
cd "$(dirname "$0")/.."
ROOT=$PWD
step() { echo "== web: $*"; }
t0=$(date +%s)

scripts/setup-web.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
t_build=$(date +%s)

NODE=(node --no-experimental-fetch)
other=$(/usr/bin/python3 web/tools/process_tests.py tests other)
game=$(/usr/bin/python3 web/tools/process_tests.py tests game)

# node reads files through its own fs module, which treats a FIFO as a stream; a page has no
# special files at all, so the cases made of one mean nothing here.
special='*/Fifo'
step "unit tests under node (without the $(tr ':' '\n' <<<"$other:$game" | grep -c .) that start processes)"
(cd build/web && timeout 600 "${NODE[@]}" plenquor_tests.js --gtest_brief=1 "--gtest_filter=-$other:$game:$special")
t_unit=$(date +%s)

step "whole-program flows against the node build"
[ -x build/release/plenquor_tests ] || { echo "test-web: build/release/plenquor_tests is missing (run scripts/test.sh)"; exit 1; }
PLENQUOR_GAME="${NODE[*]} $ROOT/build/web/plenquor_node.js" \
  timeout 900 build/release/plenquor_tests --gtest_brief=1 "--gtest_filter=$game"
t_flows=$(date +%s)

step "the page in headless Chromium"
(cd web && PLENQUOR_WEB_PAGE="$ROOT/build/web/page" timeout 300 node --test test/browser.test.mjs)
t_page=$(date +%s)

echo "test-web: set-up and build $((t_build - t0)) s, unit tests $((t_unit - t_build)) s," \
     "flows $((t_flows - t_unit)) s, page $((t_page - t_flows)) s"
exit 0
}
