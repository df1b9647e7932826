#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each over its
# committed corpus for a bounded time. FUZZ_SECONDS sets the time per target (default 8); extra
# arguments go to every target (e.g. -jobs=4). New inputs that find paths stay in build/fuzz/,
# not in the committed corpus; a crash leaves its input beside the target and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it); skipped"
  exit 0
fi
seconds=${FUZZ_SECONDS:-8}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLENQUOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
targets=$(cd fuzz && ls ./*_fuzz.cpp | sed 's|^\./||; s|\.cpp$||')
# shellcheck disable=SC2086
cmake --build build/fuzz --target $targets
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
root=$(pwd)
mkdir -p build/fuzz/artifacts
status=0
for t in $targets; do
  work=build/fuzz/corpus/${t%_fuzz}
  mkdir -p "$work"
  echo "== $t (${seconds}s)"
  # New inputs go to the first folder (build/fuzz), the committed corpus is only read.
  set +e
  build/fuzz/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$root/build/fuzz/artifacts/$t-" "$@" "$work" "fuzz/corpus/${t%_fuzz}" >build/fuzz/"$t".log 2>&1
  rc=$?
  set -e
  grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::peak_rss_mb)' build/fuzz/"$t".log || true
  if [ $rc -ne 0 ]; then
    echo "fuzz: $t failed (exit $rc); its log is build/fuzz/$t.log:"
    grep -E '==[0-9]+==|SUMMARY|Test unit written|artifact' build/fuzz/"$t".log | head -20
    status=1
  fi
done
exit $status
