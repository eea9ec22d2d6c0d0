#!/usr/bin/env bash
# Figures of the browser version: builds the page, serves it on a free port and runs bench.mjs in
# headless Chromium. Arguments: [LOADS] [PLAY_SECONDS] (default 3 and 30).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
bash "$repo/scripts/web.sh" --build
(cd "$repo/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
log="$(mktemp)"
node "$repo/scripts/web-serve.mjs" "$repo/build-web/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^http' "$log" && break
  sleep 0.1
done
node "$here/bench.mjs" "$repo/build-web/site" "$(head -n1 "$log")" "${1:-3}" "${2:-30}"
