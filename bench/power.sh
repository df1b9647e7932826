#!/usr/bin/env bash
# What the game costs a player's machine, side by side with the cheapest SDL2 program that opens
# the same window (bench/empty_window.cpp): CPU per second on the home screen, on an idle board
# and during a drag (xdotool), start to first frame windowed and headless, and peak RSS. Prints
# figures and ratios with the bars beside them; a measurement, never a test, it always exits 0
# once it could run.
#
#   bench/power.sh [BUILD_DIR]          (default build/release; needs Xvfb and xdotool)
#   DISPLAY=:N bench/power.sh           uses that X server instead of starting one
#   SIZE=2160x3840 bench/power.sh       another window size (the X screen is made to fit)
#   SECONDS_EACH=5 RUNS=7 bench/power.sh
set -uo pipefail

BUILD=${1:-build/release}
GAME=$BUILD/plenquor
FLOOR=$BUILD/empty_window
SIZE=${SIZE:-450x900}
W=${SIZE%x*}
H=${SIZE#*x}
SECS=${SECONDS_EACH:-5}
RUNS=${RUNS:-7}
TICK=$(getconf CLK_TCK)
WORK=$(mktemp -d /tmp/plenquor-power.XXXXXX)
PIDS=()

for tool in xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "power: needs $tool (scripts/setup.sh test)"; exit 1; }
done
[ -x "$GAME" ] && [ -x "$FLOOR" ] || { echo "power: build $GAME and $FLOOR first"; exit 1; }

cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    [ -e /tmp/.X11-unix/X$n ] || { DISPLAY=:$n; break; }
  done
  Xvfb "$DISPLAY" -screen 0 "$((W + 100))x$((H + 100))x24" >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 50); do xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break; sleep 0.1; done
fi
export DISPLAY SDL_AUDIODRIVER=dummy

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Percent of one core the process used over the next SECS seconds (while "$2" runs, if given).
cpu_over() {
  local pid=$1 a b t0 t1
  a=$(ticks "$pid"); t0=$(date +%s.%N)
  if [ -n "${2:-}" ]; then "$2"; else sleep "$SECS"; fi
  b=$(ticks "$pid"); t1=$(date +%s.%N)
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v k="$TICK" 'BEGIN {printf "%.1f", (b - a) / k / (t1 - t0) * 100}'
}
hwm_mb() { awk '/VmHWM/ {printf "%.0f", $2 / 1024}' "/proc/$1/status" 2>/dev/null; }
window_of() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | tail -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else printf "-"}'; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]; else print 0}'; }
now() { awk '{print $1}' /proc/uptime; }

# Launch and first frame are both read on CLOCK_MONOTONIC: a tiny helper prints it.
MONO=$WORK/mono
cat >"$WORK/mono.c" <<'EOF'
#include <stdio.h>
#include <time.h>
int main(void) { struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); printf("%lld.%09ld\n", (long long)t.tv_sec, t.tv_nsec); return 0; }
EOF
cc -O2 -o "$MONO" "$WORK/mono.c" || { echo "power: needs a C compiler for the clock helper"; exit 1; }

startup_ms() {
  local out=$WORK/ff.txt t0 pid mono
  : >"$out"
  t0=$("$MONO")
  "$@" >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 1000); do grep -q first-frame "$out" && break; sleep 0.005; done
  mono=$(awk '/first-frame/ {print $2; exit}' "$out")
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  [ -n "$mono" ] && awk -v a="$t0" -v b="$mono" 'BEGIN {printf "%.1f\n", (b - a) * 1000}'
}

DATA=$WORK/data
mkdir -p "$DATA"
# A player past the first game: Play opens the board, not the tutorial.
printf 'pref Gamestatus int 1\nframes 1\n' >"$WORK/pre.txt"
"$GAME" --headless --script "$WORK/pre.txt" --data-dir "$DATA" --seed 1 >/dev/null 2>&1

echo "power: $SIZE window on $DISPLAY, ${SECS} s per figure, start-up medians of $RUNS runs"

# ---- the floors ---------------------------------------------------------------------------
"$FLOOR" present "$W" "$H" >/dev/null 2>&1 &
FP=$!
PIDS+=($FP)
window_of "$FP" >/dev/null
sleep 1
floor_present=$(cpu_over "$FP")
floor_rss=$(hwm_mb "$FP")
kill "$FP"; wait "$FP" 2>/dev/null
"$FLOOR" wait "$W" "$H" >/dev/null 2>&1 &
FW=$!
PIDS+=($FW)
window_of "$FW" >/dev/null
sleep 1
floor_wait=$(cpu_over "$FW")
kill "$FW"; wait "$FW" 2>/dev/null

# ---- the game -----------------------------------------------------------------------------
"$GAME" --data-dir "$DATA" --size "$SIZE" --seed 1 >"$WORK/game.log" 2>&1 &
GP=$!
PIDS+=($GP)
WIN=$(window_of "$GP")
# Positions at 450 × 900, scaled to the window: Play, the middle piece of the tray, the board.
sx() { awk -v v="$1" -v w="$W" 'BEGIN {printf "%d", v * w / 450}'; }
sy() { awk -v v="$1" -v h="$H" 'BEGIN {printf "%d", v * h / 900}'; }
sleep 5  # past the splash
home=$(cpu_over "$GP")
xdotool mousemove --window "$WIN" "$(sx 225)" "$(sy 572)" click 1
sleep 3
board=$(cpu_over "$GP")
drag() {
  local end
  end=$(awk -v t="$(now)" -v s="$SECS" 'BEGIN {print t + s}')
  xdotool mousemove --window "$WIN" "$(sx 225)" "$(sy 730)" mousedown 1
  while awk -v t="$(now)" -v e="$end" 'BEGIN {exit !(t < e)}'; do
    for y in 260 300 340 380 420 460 500 540; do
      for x in 60 120 180 240 300 360; do
        xdotool mousemove --window "$WIN" "$(sx $x)" "$(sy $y)"
      done
    done
  done
  xdotool mousemove --window "$WIN" "$(sx 225)" "$(sy 730)" mouseup 1
}
dragging=$(cpu_over "$GP" drag)
game_rss=$(hwm_mb "$GP")
kill "$GP"; wait "$GP" 2>/dev/null

# ---- start to first frame -------------------------------------------------------------------
printf 'shot %s/first.png\n' "$WORK" >"$WORK/shot.txt"
game_first=$(for _ in $(seq "$RUNS"); do startup_ms "$GAME" --data-dir "$DATA" --size "$SIZE" --seed 1 --report-first-frame; done | median)
floor_first=$(for _ in $(seq "$RUNS"); do startup_ms "$FLOOR" once "$W" "$H"; done | median)
game_head=$(for _ in $(seq "$RUNS"); do startup_ms "$GAME" --headless --script "$WORK/shot.txt" --data-dir "$DATA" --seed 1 --report-first-frame; done | median)
floor_head=$(for _ in $(seq "$RUNS"); do SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software startup_ms "$FLOOR" once 540 960; done | median)

printf '\n%-30s %10s %10s %8s   %s\n' "" game floor ratio bar
printf '%-30s %9s%% %9s%% %8s   %s\n' "home screen, CPU of a core" "$home" "$floor_present" "$(ratio "$home" "$floor_present")" "<= 40 %"
printf '%-30s %9s%% %9s%% %8s   %s\n' "idle board, CPU of a core" "$board" "$floor_wait" "-" "<= 2 %"
printf '%-30s %9s%% %9s%% %8s   %s\n' "drag, CPU of a core" "$dragging" "$floor_present" "$(ratio "$dragging" "$floor_present")" "<= 60 %"
printf '%-30s %8sms %8sms %8s   %s\n' "first frame, windowed" "$game_first" "$floor_first" "$(ratio "$game_first" "$floor_first")" "<= 1.2 x floor"
printf '%-30s %8sms %8sms %8s   %s\n' "first frame, headless" "$game_head" "$floor_head" "$(ratio "$game_head" "$floor_head")" "<= 3 x floor"
printf '%-30s %8sMB %8sMB %8s\n' "peak RSS, windowed session" "$game_rss" "$floor_rss" "$(ratio "$game_rss" "$floor_rss")"
echo "(floors: CPU against a window presenting every 10 ms, or waiting on events for the idle board)"
exit 0
