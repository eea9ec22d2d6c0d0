#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh --build), serves it on a free port and runs
# tests/web/e2e.mjs in headless Chromium and in headless Firefox ESR (BROWSERS="chromium" runs one).
# Prints one line a check and a summary a browser; exits non-zero when a check fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
source "$here/serve.sh"
failed=0
for browser in ${BROWSERS:-chromium firefox}; do
  echo "web: $browser"
  node "$here/e2e.mjs" "$url" "$repo/build-web/site" "$browser" || failed=1
done
exit "$failed"
