#!/usr/bin/env bash
# Prepares a machine for the browser build: emscripten and the browser test's tools from Debian,
# puppeteer-core from npm (pinned by web/package-lock.json, no browser download), and SDL2 with
# its satellites, freetype, libpng, zlib and SQLite cross-built from Debian's source packages.
#
# emscripten's own ports download their sources, which fails on a closed network, so every
# library comes from `apt-get source` with a private source list (the machine's apt set-up is
# left as it is). The built libraries land in a cache outside the repository, keyed by the
# compiler's and the packages' versions and by this recipe, so a second run costs seconds:
#   ${PLENQUOR_WEB_CACHE:-/var/cache/plenquor-web}/<key>
# and build/web-deps in the work tree points at it (the web preset looks there).
set -euo pipefail
# The whole script is one block, read before it runs: editing it during a long build is safe.
{
cd "$(dirname "$0")/.."
ROOT=$PWD

# Bump when the way the libraries are built changes, so old caches are not reused.
RECIPE=3

PACKAGES=(
  emscripten nodejs dpkg-dev tcl cmake ninja-build gcc make
  chromium brotli python3
  nlohmann-json3-dev libgtest-dev fonts-quicksand
)
# Header-only or source-shipping packages taken from the machine as they are.
HOST_PARTS=(nlohmann-json3-dev libgtest-dev)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype libpng1.6 zlib sqlite3)

log() { echo "setup-web: $*"; }
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# --- Debian packages ---------------------------------------------------------------------------
missing=()
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}' || true)
for p in "${PACKAGES[@]}"; do grep -qx "$p" <<<"$installed" || missing+=("$p"); done
# Some Node.js builds bring npm themselves and conflict with Debian's npm package.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || log "apt-get update failed, trying with the cached package lists"
  $SUDO apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# --- puppeteer-core ----------------------------------------------------------------------------
if ! cmp -s web/package-lock.json web/node_modules/.plenquor-installed-lock 2>/dev/null; then
  log "npm ci (web/)"
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error &&
     cp package-lock.json node_modules/.plenquor-installed-lock)
fi

# --- cross-built libraries ---------------------------------------------------------------------
CACHE=${PLENQUOR_WEB_CACHE:-/var/cache/plenquor-web}
if ! mkdir -p "$CACHE" 2>/dev/null || [ ! -w "$CACHE" ]; then
  CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/plenquor-web
  mkdir -p "$CACHE"
fi

# A private apt state that only knows the source archives matching the machine's own mirrors.
APTDIR=$CACHE/apt
mkdir -p "$APTDIR/lists/partial"
{
  # The machine's one-line and deb822 lists, whichever it has; only Debian's own archives.
  if [ -f /etc/apt/sources.list ]; then awk '$1 == "deb" {$1 = "deb-src"; print}' /etc/apt/sources.list; fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() { if (types ~ /deb/ && uris != "") for (i = 1; i <= ns; i++) print "deb-src", uris, s[i], comps; types = uris = comps = ""; ns = 0 }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = $0 }
      /^URIs:/ { uris = $2 }
      /^Suites:/ { ns = split(substr($0, 8), s, " ") }
      /^Components:/ { comps = substr($0, 12) }
      END { flush() }' "$f"
  done
} | { grep -E 'debian' || true; } | sort -u >"$APTDIR/sources.list.new"
[ -s "$APTDIR/sources.list.new" ] || { log "found no Debian archive in the machine's apt sources"; exit 1; }
APT=(-o "Dir::Etc::SourceList=$APTDIR/sources.list" -o Dir::Etc::SourceParts=/nonexistent
     -o "Dir::State::Lists=$APTDIR/lists" -o "Dir::Cache=$APTDIR/cache" -o APT::Sandbox::User=root)
mkdir -p "$APTDIR/cache/archives/partial"
if ! cmp -s "$APTDIR/sources.list.new" "$APTDIR/sources.list" || [ -z "$(ls "$APTDIR/lists" | grep -v partial)" ] ||
   [ -n "$(find "$APTDIR/lists" -maxdepth 0 -mtime +1)" ]; then
  mv "$APTDIR/sources.list.new" "$APTDIR/sources.list"
  log "apt-get update (private source list)"
  apt-get "${APT[@]}" update -qq || log "source list update failed, trying with the cached lists"
  touch "$APTDIR/lists"
else
  rm -f "$APTDIR/sources.list.new"
fi

# A security mirror may list a version whose files it does not serve: take, per package, the
# newest version whose .dsc can be fetched.
declare -A VERSION
for src in "${SOURCES[@]}"; do
  VERSION[$src]=$(apt-cache "${APT[@]}" showsrc "$src" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -rV | uniq | tr '\n' ' ')
  [ -n "${VERSION[$src]}" ] || { log "no source package $src in $APTDIR/sources.list"; exit 1; }
done

EMCC_VERSION=$(emcc --version 2>/dev/null | head -1)
key_text="recipe $RECIPE; $EMCC_VERSION"
for src in "${SOURCES[@]}"; do key_text+="; $src ${VERSION[$src]}"; done
for p in "${HOST_PARTS[@]}"; do key_text+="; $p $(dpkg-query -W -f='${Version}' "$p")"; done
KEY=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
PREFIX=$CACHE/$KEY

link_prefix() {
  mkdir -p build
  ln -sfn "$PREFIX" build/web-deps
}

if [ -f "$PREFIX/.complete" ]; then
  link_prefix
  log "libraries cached in $PREFIX"
  exit 0
fi

log "building libraries into $PREFIX (key text: $key_text)"
START=$(date +%s)
WORK=$CACHE/work-$KEY
rm -rf "$WORK" "$PREFIX.partial"
mkdir -p "$WORK" "$PREFIX.partial"/{lib,include}
STAGE=$PREFIX.partial
export NODE_PATH=/usr/share/nodejs
JOBS=$(nproc)

fetch() {  # fetch SOURCE -> prints the unpacked folder
  local src=$1 v dir
  for v in ${VERSION[$src]}; do
    if (cd "$WORK" && apt-get "${APT[@]}" source -qq "$src=$v" >"$WORK/$src.fetch.log" 2>&1); then
      dir=$(find "$WORK" -mindepth 1 -maxdepth 1 -type d -name "$src-*" | head -1)
      [ -n "$dir" ] && { echo "$dir"; return 0; }
    fi
    log "$src $v could not be fetched, trying an older version" >&2
  done
  log "cannot fetch the source of $src (see $WORK/$src.fetch.log)" >&2
  return 1
}

CFLAGS_WEB="-O2"
cmake_web() {  # cmake_web SOURCE_DIR BUILD_DIR [options...]
  local srcdir=$1 bdir=$2
  shift 2
  emcmake cmake -S "$srcdir" -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB" -DCMAKE_INSTALL_PREFIX="$STAGE" \
    -DCMAKE_PREFIX_PATH="$STAGE" -DCMAKE_FIND_ROOT_PATH="$STAGE" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$bdir.configure.log" 2>&1 ||
    { tail -30 "$bdir.configure.log"; return 1; }
  cmake --build "$bdir" -j"$JOBS" >"$bdir.build.log" 2>&1 || { tail -30 "$bdir.build.log"; return 1; }
  cmake --install "$bdir" >"$bdir.install.log" 2>&1 || { tail -30 "$bdir.install.log"; return 1; }
}

compile_into() {  # compile_into LIBNAME FLAGS -- FILES...: compiles in parallel and archives
  local name=$1 flags=() objs=() f o
  shift
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$WORK/obj-$name"
  for f in "$@"; do objs+=("$WORK/obj-$name/$(basename "${f%.c}").o"); done
  for f in "$@"; do printf '%s\0%s\0' "$f" "$WORK/obj-$name/$(basename "${f%.c}").o"; done |
    xargs -0 -n2 -P"$JOBS" sh -c 'exec emcc '"${flags[*]}"' -c "$0" -o "$1"'
  emar rcs "$STAGE/lib/lib$name.a" "${objs[@]}"
  [ "$(emar t "$STAGE/lib/lib$name.a" | wc -l)" -eq $# ] || { echo "lib$name.a lacks objects"; return 1; }
}

build_zlib() {
  local d
  d=$(fetch zlib)
  # zlib's CMake file wants a file the Debian tarball lacks; its fifteen sources compile as they are.
  compile_into z -O2 -DHAVE_UNISTD_H -- "$d"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$d/zlib.h" "$d/zconf.h" "$STAGE/include/"
}

build_libpng() {
  local d
  d=$(fetch libpng1.6)
  cp "$d/scripts/pnglibconf.h.prebuilt" "$d/pnglibconf.h"
  compile_into png16 -O2 -I"$STAGE/include" -- "$d"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  ln -sf libpng16.a "$STAGE/lib/libpng.a"
  cp "$d/png.h" "$d/pngconf.h" "$d/pnglibconf.h" "$STAGE/include/"
}

build_freetype() {
  local d
  d=$(fetch freetype)
  # Against our zlib: freetype's own gzip copy would clash with it at link time.
  cmake_web "$d" "$WORK/b-freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$STAGE" \
    -DZLIB_INCLUDE_DIR="$STAGE/include" -DZLIB_LIBRARY="$STAGE/lib/libz.a"
}

build_sdl2() {
  local d
  d=$(fetch libsdl2)
  # No threads (a threaded wasm needs cross-origin isolation); everything the game never asks of
  # SDL is switched off to keep the build short.
  cmake_web "$d" "$WORK/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_FILESYSTEM=ON \
    -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=ON -DSDL_DUMMYVIDEO=ON -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF \
    -DSDL_OPENGLES=ON -DSDL_CCACHE=OFF -DSDL_ASSEMBLY=OFF
}

build_sdl2_ttf() {
  local d
  d=$(fetch libsdl2-ttf)
  cmake_web "$d" "$WORK/b-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFreetype_DIR="$STAGE/lib/cmake/freetype" -DFREETYPE_INCLUDE_DIRS="$STAGE/include/freetype2" \
    -DFREETYPE_LIBRARY="$STAGE/lib/libfreetype.a"
}

build_sdl2_image() {
  local d f
  d=$(fetch libsdl2-image)
  # PNG through the bundled stb_image (no libpng needed here), SVG through the bundled nanosvg.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_web "$d" "$WORK/b-image" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_SVG=ON "${off[@]}"
}

build_sdl2_mixer() {
  local d
  d=$(fetch libsdl2-mixer)
  # OGG Vorbis through the bundled stb_vorbis: no libogg or libvorbis to cross-build.
  cmake_web "$d" "$WORK/b-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
}

build_sqlite() {
  local d
  d=$(fetch sqlite3)
  # The single-file source is generated with the host's compiler and tclsh.
  mkdir -p "$WORK/b-sqlite"
  (cd "$WORK/b-sqlite" && "$d/configure" --disable-tcl --disable-readline >configure.log 2>&1 &&
     make -j"$JOBS" sqlite3.c >make.log 2>&1) || { tail -30 "$WORK/b-sqlite/make.log" 2>/dev/null; return 1; }
  compile_into sqlite3 -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_DQS=0 -- "$WORK/b-sqlite/sqlite3.c"
  cp "$WORK/b-sqlite/sqlite3.h" "$d/src/sqlite3ext.h" "$STAGE/include/" 2>/dev/null ||
    cp "$WORK/b-sqlite/sqlite3.h" "$STAGE/include/"
}

build_gtest() {
  # Debian ships GoogleTest's sources; the tests throw, so it is built with wasm exceptions like them.
  local g=/usr/src/googletest/googletest
  compile_into gtest -O2 -fwasm-exceptions -DGTEST_HAS_PTHREAD=0 -I"$g/include" -I"$g" -- "$g/src/gtest-all.cc"
  compile_into gtest_main -O2 -fwasm-exceptions -DGTEST_HAS_PTHREAD=0 -I"$g/include" -- "$g/src/gtest_main.cc"
  cp -r "$g/include/gtest" "$STAGE/include/"
}

build_nlohmann() {
  # Header-only: its headers and CMake files, placed under the prefix so nothing else of the host's
  # /usr/include reaches the cross build.
  cp -r /usr/include/nlohmann "$STAGE/include/"
  mkdir -p "$STAGE/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$STAGE/share/cmake/"
}

timed() {  # timed NAME: runs build_NAME, logs how long it took, and fails loudly
  local t0=$(date +%s)
  if "build_$1" >"$WORK/$1.log" 2>&1; then
    log "$1 built in $(( $(date +%s) - t0 )) s"
  else
    log "$1 FAILED:"; cat "$WORK/$1.log"; return 1
  fi
}

# Independent chains run side by side; each waits only for what it links against.
pids=()
after() {  # after FIRST SECOND THIRD: FIRST, then the other two side by side
  timed "$1" || return 1
  timed "$2" & local p=$!
  timed "$3" || { wait "$p"; return 1; }
  wait "$p"
}
after zlib libpng freetype & pids+=($!)
after sdl2 sdl2_image sdl2_mixer & pids+=($!)
timed sqlite & pids+=($!)
timed gtest & pids+=($!)
timed nlohmann & pids+=($!)
ok=1
for p in "${pids[@]}"; do wait "$p" || ok=0; done
[ "$ok" = 1 ] || { log "a library failed to build; logs in $WORK"; exit 1; }
timed sdl2_ttf || { log "logs in $WORK"; exit 1; }

for f in libz.a libpng16.a libfreetype.a libSDL2.a libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libsqlite3.a \
         libgtest.a libgtest_main.a; do
  [ -f "$STAGE/lib/$f" ] || { log "missing $STAGE/lib/$f after the build"; exit 1; }
done
printf '%s\n' "$key_text" >"$STAGE/.complete"
rm -rf "$PREFIX"
mv "$STAGE" "$PREFIX"
rm -rf "$WORK"
link_prefix
log "libraries built in $(( $(date +%s) - START )) s into $PREFIX"
exit 0
}
