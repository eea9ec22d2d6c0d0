# Shared pieces of the end-to-end tests: a virtual X server with a window manager, waiting, failing
# and cleaning up, starting the game. Source it after setting `work` to a scratch folder (and
# `game`, `source_dir` to start the game); register pids to stop in `pids`.
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

window_manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

# Starts Xvfb on a free display and, with "wm" as $1, openbox on it. $2 is the screen size
# (default 1920x1080).
start_display() {
  local size=${2:-1920x1080}
  rm -f "$work/display"  # a display of a server started before: read only the new one's
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids="$pids $!"
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  if [ "${1:-}" = wm ]; then
    openbox >"$work/openbox.log" 2>&1 &
    pids="$pids $!"
    wait_for 20 window_manager_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
  fi
}

# Waits for the game's window to show and sets `window`. Only a mapped window counts: the window
# may be created hidden and replaced before it is shown.
find_window() {
  wait_for 30 xdotool search --onlyvisible --name '^Marvolek$' || fail "no window named Marvolek appeared"
  window=$(xdotool search --onlyvisible --name '^Marvolek$' | head -n1)
}

# Starts "$game" with its arguments in `work` with a fresh record file from `source_dir`, logging
# to game.log and writing the game's trace to trace.jsonl (MARVOLEK_TRACE, emptied first); sets
# game_pid and, once it shows, `window`.
start_game_in_window() {
  cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
  : >"$work/trace.jsonl"
  (cd "$work" && MARVOLEK_TRACE="$work/trace.jsonl" exec "$game" "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
  pids="$pids $game_pid"
  find_window
}

# Closes the window through the window manager (Alt+F4 in openbox) and expects the process $1 to
# end with status 0 within 10 s.
close_through_window_manager() {
  local pid=$1
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within 10 s of closing"
    sleep 0.2
  done
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
}

# The game's trace: its number of lines so far, to wait for events after them.
trace_length() { wc -l <"$work/trace.jsonl"; }

# Waits up to $1 s for an event of the game's trace after its first $2 lines that matches the
# extended regular expression $3, and prints it; fails with $4 and the trace's last line when
# none comes.
wait_for_event() {
  local seconds=$1 after=$2 pattern=$3 what=$4 line deadline=$((SECONDS + $1))
  until line=$(pattern=$pattern awk -v from="$after" \
    'NR > from && $0 ~ ENVIRON["pattern"] { print; found = 1; exit } END { exit !found }' \
    "$work/trace.jsonl"); do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what: no such event in the game's trace within $1 s" \
      "(its last: $(tail -n1 "$work/trace.jsonl" | cut -c1-160))"
    sleep 0.1
  done
  echo "$line"
}

# Waits until the first floor is in play: its slide has ended.
wait_for_floor() { wait_for_event 60 0 '"ev":"transition".*"from":1,"to":0' "the first floor in play" >/dev/null; }

# Waits for $1 game ticks after the trace's first $2 lines.
ticks_after() { [ "$(tail -n +$(($2 + 1)) "$work/trace.jsonl" | grep -c '"ev":"tick"')" -ge "$1" ]; }
wait_for_ticks() {
  wait_for $((10 + $1 / 10)) ticks_after "$1" "$2" || fail "fewer than $1 game ticks in the trace"
}

# Ruvo's cell, place and action in a trace line: "col row x y act".
ruvo_place() {
  sed -E 's/.*"ruvo":\{"col":([0-9]+),"row":([0-9]+),"x":(-?[0-9]+),"y":(-?[0-9]+),"sx":-?[0-9]+,"sy":-?[0-9]+,"act":([0-9]+).*/\1 \2 \3 \4 \5/' <<<"$1"
}
