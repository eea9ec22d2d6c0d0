#!/usr/bin/env bash
# Plays Marvolek in the browser: installs what is missing (Emscripten, Chromium, Node), builds the
# page into build-web/site/ and serves it on http://127.0.0.1:8000 (PORT chooses another port).
#   --build   build the page and stop (the browser test and the benchmark use this)
# The pictures, the sounds and the labels' glyph sheet come from a normal build
# (build/assets/catalogue.pak, sounds.pak and glyphs.bin), made here when they are missing;
# MARVOLEK_ART_FROM=<a build's assets folder> takes the pictures and sounds from elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
[ "${1:-}" = "--build" ] && serve=0

packages=(emscripten chromium cmake ninja-build libstb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node and npm by their commands: a Node from elsewhere brings its own npm.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

art="${MARVOLEK_ART_FROM:-$PWD/build/assets}"
targets=()
[ -f "$art/catalogue.pak" ] && [ -f "$art/sounds.pak" ] ||
  { art="$PWD/build/assets"; targets+=(marvolek_catalogue_archive marvolek_sound_archive); }
# The glyph sheet is small: kept current whenever there is a normal build.
[ -f build/assets/glyphs.bin ] && [ ! -f build/CMakeCache.txt ] || targets+=(marvolek_glyph_sheet)
if [ ${#targets[@]} -gt 0 ]; then
  echo "web.sh: drawing ${targets[*]} with a normal build first (build/)"
  bash scripts/install-deps.sh --play
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j "$(nproc)" --target "${targets[@]}"
fi

# Emscripten's JavaScript optimiser looks for its modules among Debian's node packages.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARVOLEK_WEB=ON \
  -DMARVOLEK_WERROR=ON -DMARVOLEK_ART_FROM="$art" -DMARVOLEK_GLYPHS_FROM="$PWD/build/assets/glyphs.bin" \
  >/dev/null
cmake --build build-web -j "$(nproc)"
echo "web.sh: the page is in build-web/site/"

if [ "$serve" = 1 ]; then
  echo "web.sh: open http://127.0.0.1:${PORT:-8000}/ (Ctrl+C stops the server)"
  exec node scripts/web-serve.mjs build-web/site "${PORT:-8000}"
fi
