#!/usr/bin/env bash
# Figures of the browser version: builds the page, serves it on a free port and runs bench.mjs in
# headless Chromium. Arguments: [LOADS] [PLAY_SECONDS] (default 3 and 30).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
source "$repo/tests/web/serve.sh"
node "$here/bench.mjs" "$repo/build-web/site" "$url" "${1:-3}" "${2:-30}"
