#!/usr/bin/env bash
# Plays Marvolek in the browser: installs what is missing (Emscripten, Chromium, Node, libwebp),
# builds the page into build-web/site/ and serves it on http://127.0.0.1:8000 (PORT chooses
# another port).
#   --build   build the page and stop (the browser test and the benchmark use this)
#   --dist    build the page and pack it into build-web/marvolek-web.zip for a game portal
# The page's pictures (WebP atlases packed from the catalogue), the sounds and the labels' glyph
# sheet come from a normal build (build/assets/), made here when missing or out of date;
# MARVOLEK_ART_FROM=<a build's assets folder> configures a new normal build to take the catalogue
# from there instead of drawing it.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"

packages=(emscripten chromium cmake ninja-build libstb-dev libwebp-dev)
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

if [ ! -f build/CMakeCache.txt ]; then
  bash scripts/install-deps.sh --play
  art=()
  [ -n "${MARVOLEK_ART_FROM:-}" ] && art=(-DMARVOLEK_ART_FROM="$MARVOLEK_ART_FROM")
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${art[@]}"
fi
cmake --build build -j "$(nproc)" --target marvolek_page_pictures marvolek_sound_archive \
  marvolek_glyph_sheet
glyphs="$(sed -n 's/^MARVOLEK_GLYPH_SHEET:INTERNAL=//p' build/CMakeCache.txt)"

# Emscripten's JavaScript optimiser looks for its modules among Debian's node packages.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARVOLEK_WEB=ON \
  -DMARVOLEK_WERROR=ON -DMARVOLEK_ART_FROM="$PWD/build/assets" \
  -DMARVOLEK_GLYPHS_FROM="$glyphs" >/dev/null
cmake --build build-web -j "$(nproc)"
echo "web.sh: the page is in build-web/site/"

case "$mode" in
  --build) ;;
  --dist)
    zip="$PWD/build-web/marvolek-web.zip"
    rm -f "$zip"
    (cd build-web/site && python3 -m zipfile -c "$zip" ./*)
    echo "web.sh: $zip is ready for a game portal (open index.html from its folder on a server)"
    ;;
  *)
    echo "web.sh: open http://127.0.0.1:${PORT:-8000}/ (Ctrl+C stops the server)"
    exec node scripts/web-serve.mjs build-web/site "${PORT:-8000}"
    ;;
esac
