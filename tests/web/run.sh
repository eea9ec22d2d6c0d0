#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh --build), serves it on a free port and runs
# tests/web/e2e.mjs in headless Chromium. Prints one line a check and a summary; exits non-zero
# when a check fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
source "$here/serve.sh"
node "$here/e2e.mjs" "$url"
