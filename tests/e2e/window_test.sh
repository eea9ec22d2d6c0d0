#!/usr/bin/env bash
# End to end: the real game in a virtual X server under a window manager, checked from outside
# the way a person would see it: the window, its caption and size, a picture on it, and closing
# it through the window manager.
#
# usage: window_test.sh MARVOLEK_BINARY SOURCE_DIR
#
# Later checks of the running game go into run_game_checks below (for example: the load text is
# gone once loading ends; Ruvo moves when a key is pressed, seen as a difference between two
# screenshots where he stands).
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_e2e.XXXXXX)
xvfb_pid="" wm_pid="" game_pid=""

cleanup() {
  for pid in $game_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
  done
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
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

start_display() {
  # Xvfb picks a free display number itself and writes it to the given descriptor.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 20 window_manager_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
}

window_manager_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

start_game() {
  cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
  (cd "$work" && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_for 30 xdotool search --name '^Marvolek$' || fail "no window named Marvolek appeared"
  window=$(xdotool search --name '^Marvolek$' | head -n1)
}

check_window() {
  local name
  name=$(xprop -id "$window" _NET_WM_NAME WM_NAME)
  grep -q '_NET_WM_NAME(UTF8_STRING) = "Marvolek"' <<<"$name" || fail "caption: $name"
  local info width height
  info=$(xwininfo -id "$window")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  [ "$width" = 1200 ] && [ "$height" = 800 ] || fail "client area ${width}x${height}, not 1200x800"
  local hints
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  grep -q "minimum size: 1200 by 800" <<<"$hints" && grep -q "maximum size: 1200 by 800" <<<"$hints" ||
    fail "the window can be resized: $hints"
}

# The window shows a picture, not one flat colour.
check_picture() {
  sleep 1
  import -window "$window" "$work/window.png" || fail "no screenshot"
  local colours
  colours=$(identify -format '%k' "$work/window.png")
  [ "$colours" -ge 2 ] || fail "the window is blank: one flat colour"
}

run_game_checks() {
  check_window
  check_picture
}

# Closing through the window manager (Alt+F4 in openbox) ends the program with status 0.
close_game() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  local deadline=$((SECONDS + 10))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not end within 10 s of closing"
    sleep 0.2
  done
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
}

start_display
start_game
run_game_checks
close_game
echo "window test passed"
