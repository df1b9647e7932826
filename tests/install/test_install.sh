#!/usr/bin/env bash
# The game as a player gets it: `cmake --install` into a temporary prefix, that prefix moved
# elsewhere and started from / with the source tree out of reach (headless and in a real window),
# the desktop entry, metainfo and man page checked as installed; then the .deb from cpack
# installed with apt-get, started, and removed again. The package part needs root and apt-get;
# elsewhere it is skipped with a message.
#
#   tests/install/test_install.sh BUILD_DIR      (a configured and built release tree)
set -euo pipefail

SRC=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
WORK=$(mktemp -d /tmp/plenquor-install.XXXXXX)
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

step() { echo "-- $*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs a command from / with the source tree hidden behind an empty folder, so nothing compiled in
# from the build can be what makes it work.
HIDE=0
if unshare -m true 2>/dev/null; then HIDE=1; else echo "note: no private mount namespace here; the source tree stays visible"; fi
hidden() {
  if [ "$HIDE" = 1 ]; then
    unshare -m sh -c 'mount -t tmpfs none "$0" && cd / && exec "$@"' "$SRC" "$@"
  else
    (cd / && "$@")
  fi
}

# A short game: past the splash, Play, one piece dragged onto the middle of the board.
SCRIPT="$WORK/play.txt"
cat >"$SCRIPT" <<EOF
pref Gamestatus int 1
wait 3.2
click /HomeCanvas/Home/Play
frames 5
press 0 -6
wait 0.2
move 0 -3
wait 0.2
move 0 0
wait 0.3
release
wait 1
dump $WORK/dump.json
EOF

# plays BINARY LABEL: the headless game places a piece and says where its files came from.
plays() {
  local bin=$1 expect_assets=$2
  rm -rf "$WORK/data" "$WORK/dump.json"
  hidden timeout 60 "$bin" --headless --script "$SCRIPT" --data-dir "$WORK/data" --seed 3 >"$WORK/out.txt" 2>&1 ||
    { cat "$WORK/out.txt"; fail "$bin did not play"; }
  grep -q "\"current\": [1-9]" "$WORK/dump.json" || fail "$bin: no score after placing a piece"
  grep -q "game files from $expect_assets\"" "$WORK/dump.json" ||
    { grep "game files" "$WORK/dump.json"; fail "$bin read its files from elsewhere than $expect_assets"; }
}

APP_ID=com.plenquor.game
VERSION=$("$BUILD/plenquor" --version | sed -n 's/^plenquor //p')
[ -n "$VERSION" ] || fail "--version printed no version"

step "cmake --install into a temporary prefix"
timeout 120 cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
for f in bin/plenquor share/plenquor/scene/scene.json share/plenquor/icon.svg \
         share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$APP_ID.svg share/icons/hicolor/48x48/apps/$APP_ID.png \
         share/icons/hicolor/256x256/apps/$APP_ID.png share/man/man6/plenquor.6 share/doc/plenquor/LICENSE; do
  [ -f "$WORK/prefix/$f" ] || fail "not installed: $f"
done

step "the prefix moved elsewhere still plays, from /, with the source tree hidden"
mv "$WORK/prefix" "$WORK/moved"
BIN="$WORK/moved/bin/plenquor"
hidden "$BIN" --help >"$WORK/help.txt" 2>"$WORK/help.err" || fail "--help did not exit 0"
grep -q "^Usage: plenquor" "$WORK/help.txt" && [ ! -s "$WORK/help.err" ] || fail "--help is not on standard output alone"
[ "$(hidden "$BIN" --version)" = "plenquor $VERSION" ] || fail "--version of the installed game"
plays "$BIN" "$WORK/moved/share/plenquor"

if [ "$HIDE" = 1 ]; then
  # The check above means something only if a binary with nothing beside it really finds nothing.
  mkdir -p "$WORK/bare/bin" && cp "$BIN" "$WORK/bare/bin/"
  set +e
  hidden "$WORK/bare/bin/plenquor" --headless --script "$SCRIPT" --data-dir "$WORK/data" >"$WORK/bare.txt" 2>&1
  rc=$?
  set -e
  [ "$rc" = 1 ] && grep -q "cannot find the game's files" "$WORK/bare.txt" ||
    { cat "$WORK/bare.txt"; fail "a binary without its files should stop with exit 1 and say so (got $rc)"; }
fi

step "a short start in a real window under Xvfb"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v convert >/dev/null; then
  for n in $(seq 160 239); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { DISPLAY_NUM=$n; break; }
  done
  Xvfb ":$DISPLAY_NUM" -screen 0 800x1000x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do DISPLAY=":$DISPLAY_NUM" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.05; done
  DISPLAY=":$DISPLAY_NUM" SDL_AUDIODRIVER=dummy hidden "$BIN" --size 450x900 --data-dir "$WORK/wdata" \
    >"$WORK/window.txt" 2>&1 &
  GAME_PID=$!
  found=""
  for _ in $(seq 100); do
    found=$(DISPLAY=":$DISPLAY_NUM" xdotool search --name '^Plenquor$' 2>/dev/null || true)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { cat "$WORK/window.txt"; fail "no window named Plenquor"; }
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/window.txt"; fail "the windowed game stopped by itself"; }
  DISPLAY=":$DISPLAY_NUM" import -window root "$WORK/window.png"
  spread=$(convert "$WORK/window.png" -crop 450x900+0+0 -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the window shows a flat picture (spread $spread)"
  grep -q "game files from $WORK/moved/share/plenquor" "$WORK/window.txt" || fail "the window read its files elsewhere"
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=""
  kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
else
  echo "skipped: Xvfb, xdotool or ImageMagick missing"
fi

# validates PREFIX: what a desktop, a software centre and man see.
validates() {
  local p=$1
  desktop-file-validate "$p/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
  timeout 60 appstreamcli validate --no-net --pedantic "$p/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "appstreamcli validate"
  grep -q "<release version=\"$VERSION\"" "$p/share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo version"
}

step "desktop entry, metainfo and man page as installed"
validates "$WORK/moved"
MANPATH="$WORK/moved/share/man" timeout 30 man -P cat plenquor >"$WORK/man.txt" 2>/dev/null &&
  grep -q "block-placement puzzle" "$WORK/man.txt" ||
  fail "man plenquor from the prefix"

step "the Debian package"
if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
  echo "skipped: installing a package needs root and apt-get"
  exit 0
fi
if [ "$(dpkg-query -W -f='${Status}' plenquor 2>/dev/null || true)" = "install ok installed" ]; then
  echo "skipped: a plenquor package is already installed here and is left alone"
  exit 0
fi
mkdir -p "$WORK/pkg"
(cd "$BUILD" && timeout 300 cpack -G DEB -B "$WORK/pkg" >/dev/null) || fail "cpack"
DEB=$(ls "$WORK"/pkg/plenquor_*.deb)
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
# Every library the binary asks for directly comes from a package the .deb depends on.
dpkg-deb -x "$DEB" "$WORK/unpacked"
for lib in $(objdump -p "$WORK/unpacked/usr/bin/plenquor" | awk '/NEEDED/ {print $2}'); do
  # awk reads to the end: stopping early would break ldconfig's pipe under pipefail.
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found {print $NF; found = 1}')
  owner=""
  # dpkg knows a library by the path its package shipped it under; with a merged /usr that may
  # be either side of the /lib -> /usr/lib link.
  real=$(readlink -f "$path")
  for candidate in "$path" "$real" "${real#/usr}" "/usr${path#/usr}"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' || true)
    [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || fail "no package owns $lib"
  tr ',' '\n' <<<"$DEPENDS" | awk '{print $1}' | grep -xF "$owner" >/dev/null || fail "$lib comes from $owner, which the package does not depend on"
done
grep -q "fonts-quicksand" <<<"$DEPENDS" || fail "the package does not depend on the font it opens"

(cd "$WORK/pkg" && DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -qq "./$(basename "$DEB")") >/dev/null ||
  fail "apt-get install ./$(basename "$DEB")"
trap 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq plenquor >/dev/null 2>&1 || true; cleanup' EXIT
[ "$(command -v plenquor)" = /usr/bin/plenquor ] || fail "plenquor is not on the PATH as /usr/bin/plenquor"
plays /usr/bin/plenquor /usr/share/plenquor
validates /usr
timeout 30 man -P cat plenquor >"$WORK/man.txt" 2>/dev/null && grep -q "block-placement puzzle" "$WORK/man.txt" ||
  fail "man plenquor"

files=$(dpkg -L plenquor | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done)
DEBIAN_FRONTEND=noninteractive timeout 300 apt-get remove -y -qq plenquor >/dev/null || fail "apt-get remove"
trap cleanup EXIT
left=$(for f in $files; do if [ -e "$f" ]; then echo "$f"; fi; done)
[ -z "$left" ] || fail "left behind after apt-get remove: $left"
[ ! -e /usr/share/plenquor ] || fail "/usr/share/plenquor is still there"
echo "install test passed"
