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

# The window shows a picture, not one flat colour.
check_picture() {
  sleep 1
  timeout 20 import -window "$window" "$work/window.png" || fail "no screenshot"
  local colours
  colours=$(identify -format '%k' "$work/window.png")
  [ "$colours" -ge 2 ] || fail "the window is blank: one flat colour"
}

# Ruvo starts in a bottom corner of the floor; a few arrow keys make him turn and walk, which
# changes the picture in the corner cells where he stood.
check_ruvo_moves() {
  sleep 4  # loading, then the first floor slides in
  timeout 20 import -window "$window" "$work/before.png"
  local key
  for key in Up Up Right Left; do
    xdotool key --window "$window" "$key"
    sleep 0.4
  done
  sleep 1
  timeout 20 import -window "$window" "$work/after.png"
  local changed=0 corner
  for corner in 200x200+0+600 200x200+1000+600; do
    convert "$work/before.png" -crop "$corner" +repage "$work/a.png"
    convert "$work/after.png" -crop "$corner" +repage "$work/b.png"
    diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [ "${diff%% *}" != 0 ] && changed=1
  done
  [ "$changed" = 1 ] || fail "Ruvo did not move on the arrow keys"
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
