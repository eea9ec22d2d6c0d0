#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, skipping those present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libspng-dev libstb-dev libpng-dev zlib1g-dev libcairo2-dev libvorbis-dev
  libfluidsynth-dev fluid-soundfont-gm
  libfreetype-dev libharfbuzz-dev fonts-liberation libebur128-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool openbox imagemagick x11-utils desktop-file-utils
  clang libclang-rt-14-dev clang-format python3
  libwebp-dev firefox-esr
)
if [ "${1:-}" = "--play" ]; then
  packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libstb-dev libpng-dev
    libcairo2-dev libfreetype-dev libharfbuzz-dev fonts-liberation libvorbis-dev libfluidsynth-dev
    fluid-soundfont-gm libebur128-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
