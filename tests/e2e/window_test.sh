#!/usr/bin/env bash
# End to end: the real game in a virtual X server under a window manager, checked from outside
# the way a person would see it: the window, its caption and size, a picture on it, and closing
# it through the window manager.
#
# usage: window_test.sh MARVOLEK_BINARY SOURCE_DIR
#
# The checks of the running game wait for the game's own events in its trace (MARVOLEK_TRACE), not
# for a time: the end of start-up, the first floor in play, each key reaching the game, ticks.
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_e2e.XXXXXX)
source "$(dirname "$0")/x11.sh"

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
  # The window manager offers minimising but neither maximising nor resizing.
  local actions
  actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
  grep -q "_NET_WM_ACTION_MINIMIZE" <<<"$actions" || fail "cannot be minimised: $actions"
  ! grep -Eq "_NET_WM_ACTION_(MAXIMIZE|RESIZE)" <<<"$actions" || fail "can be maximised: $actions"
}

# Once start-up has ended (the trace's start event), the window shows a picture, not one flat
# colour.
check_picture() {
  wait_for_event 60 0 '"ev":"start"' "the end of start-up" >/dev/null
  timeout 20 import -window "$window" "$work/window.png" || fail "no screenshot"
  local colours
  colours=$(identify -format '%k' "$work/window.png")
  [ "$colours" -ge 2 ] || fail "the window is blank: one flat colour"
}

# Ruvo starts in a bottom corner of the floor; a few arrow keys reach the game (their input
# events) and make him turn and walk away (the ticks after them), which changes the picture in
# the corner cells where he stood.
check_ruvo_moves() {
  wait_for_floor
  local from start
  from=$(trace_length)
  start=$(ruvo_place "$(wait_for_event 10 "$from" '"ev":"tick"' "a tick in play")")
  timeout 20 import -window "$window" "$work/before.png"
  local key code
  for key in Up Up Right Left; do
    from=$(trace_length)
    xdotool key --window "$window" "$key"
    case $key in Up) code=38 ;; Right) code=39 ;; Left) code=37 ;; esac
    wait_for_event 10 "$from" "\"ev\":\"input\".*\"kind\":\"key\",\"code\":${code}[^0-9]" "the key $key" >/dev/null
    wait_for_ticks 8 "$from"
  done
  from=$(trace_length)
  wait_for_ticks 20 "$from"
  local now
  now=$(ruvo_place "$(tail -n +"$from" "$work/trace.jsonl" | grep '"ev":"tick"' | tail -n1)")
  [ "$now" != "$start" ] || fail "Ruvo did not move on the arrow keys: still at $now (col row x y action)"
  timeout 20 import -window "$window" "$work/after.png"
  local changed=0 corner
  for corner in 200x200+0+600 200x200+1000+600; do
    convert "$work/before.png" -crop "$corner" +repage "$work/a.png"
    convert "$work/after.png" -crop "$corner" +repage "$work/b.png"
    diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [ "${diff%% *}" != 0 ] && changed=1
  done
  [ "$changed" = 1 ] || fail "Ruvo walked (from $start to $now) but the window shows no change where he stood"
}

run_game_checks() {
  check_window
  check_picture
  check_ruvo_moves
}

start_display wm
start_game_in_window
run_game_checks
close_through_window_manager "$game_pid"
echo "window test passed"
