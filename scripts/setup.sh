#!/usr/bin/env bash
# Installs the Debian packages that are missing. `setup.sh play` (the default) takes what building
# and playing need; `setup.sh test` adds the tools the tests drive (an X server, input, pictures,
# GoogleTest, the desktop-file, metainfo and man-page checkers). On a machine that has them all it
# only asks dpkg once.
set -euo pipefail

PLAY=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev
  fonts-quicksand
)
TEST=(
  libgtest-dev libcpp-httplib-dev libssl-dev openssl
  xvfb xdotool imagemagick
  desktop-file-utils appstream man-db
  librsvg2-bin
  clang libclang-rt-14-dev
)

case "${1:-play}" in
  play) PACKAGES=("${PLAY[@]}") ;;
  test) PACKAGES=("${PLAY[@]}" "${TEST[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
# dpkg-query fails when any package is unknown to it; that only means something is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}' || true)
for p in "${PACKAGES[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || echo "setup: apt-get update failed, trying with the cached package lists"
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
