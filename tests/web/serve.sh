# Shared by the browser test and the browser benchmark: builds the page, installs the browser
# driver, serves build-web/site on a free port and sets `url`; the server stops when the script
# that sourced this exits. Source it with `repo` set to the source folder.
bash "$repo/scripts/web.sh" --build
(cd "$repo/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

serve_log="$(mktemp)"
node "$repo/scripts/web-serve.mjs" "$repo/build-web/site" 0 >"$serve_log" 2>&1 &
serve_pid=$!
trap 'kill "$serve_pid" 2>/dev/null || true; rm -f "$serve_log"' EXIT
for _ in $(seq 100); do
  grep -q '^http' "$serve_log" && break
  sleep 0.1
done
url="$(head -n1 "$serve_log")"
case "$url" in http*) ;; *) echo "web: the server did not start: $(cat "$serve_log")"; exit 1 ;; esac
