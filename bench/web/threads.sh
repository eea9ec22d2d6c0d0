#!/usr/bin/env bash
# Where the browser's CPU goes, thread by thread: builds the page, serves it on a free port and
# runs threads.mjs in headless Chromium. Argument: [SECONDS_A_PHASE] (default 10).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
source "$repo/tests/web/serve.sh"
node "$here/threads.mjs" "$url" "${1:-10}"
