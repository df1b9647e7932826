#!/usr/bin/env bash
# Installs whatever Debian packages the build, the game and the tests need and are missing.
# On a machine that has them all it only asks dpkg once.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev libgtest-dev
  libcpp-httplib-dev libssl-dev openssl
  fonts-quicksand
  xvfb xdotool imagemagick
)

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
