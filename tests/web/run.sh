#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh --build), serves it on a free port and runs
# tests/web/e2e.mjs in headless Chromium. Prints one line a check and a summary; exits non-zero
# when a check fails.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
bash "$repo/scripts/web.sh" --build
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

log="$(mktemp)"
node "$repo/scripts/web-serve.mjs" "$repo/build-web/site" 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q '^http' "$log" && break
  sleep 0.1
done
url="$(head -n1 "$log")"
case "$url" in http*) ;; *) echo "web: the server did not start: $(cat "$log")"; exit 1 ;; esac
node "$here/e2e.mjs" "$url"
