#!/usr/bin/env bash
# End to end: the pause in the real window under a window manager. P dims the field under
# "Paused" (white letters in its middle, nowhere else) and nothing moves while it lasts; P again
# brings the game back. A minimised window pauses too and is still paused when restored, until a
# click.
#
# usage: pause_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_pause.XXXXXX)
source "$(dirname "$0")/x11.sh"

shot() { timeout 20 import -window "$window" "$work/$1.png" || fail "no screenshot $1"; }

# Mean brightness (0..1) of the top of the field, away from the middle where "Paused" shows.
top_brightness() {
  convert "$work/$1.png" -crop 1200x300+0+0 +repage -colorspace Gray -format '%[fx:mean]' info:
}

# How many pure white pixels the shot has: in its middle (400 x 120 around the centre) and in
# all of it. Dimmed, the field has none; "Paused" is drawn in pure white.
white_pixels() {
  convert "$work/$1.png" -crop "$2" +repage -fill black +opaque white -fill white -opaque white \
    -format '%[fx:round(mean*w*h)]' info:
}

brightness_ratio() {  # SHOT: its top's brightness against the game's before the pause
  awk -v a="$(top_brightness "$1")" -v b="$(top_brightness playing)" 'BEGIN { print a / b }'
}

same() {
  local diff
  diff=$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)
  [ "${diff%% *}" = 0 ]
}

check_paused() {  # NAME: the shot shows the pause over a dimmed field
  local middle all
  middle=$(white_pixels "$1" 400x120+400+340)
  all=$(white_pixels "$1" 1200x800+0+0)
  [ "$middle" -gt 500 ] && [ "$middle" = "$all" ] ||
    fail "$1: no \"Paused\" over the field ($middle white pixels in the middle, $all in all)"
}

start_display wm
start_game_in_window
wait_for_floor
shot playing
timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

# P pauses: the field dims under "Paused", and stays as it is.
xdotool key --window "$window" p
sleep 1
shot paused
check_paused paused
ratio=$(brightness_ratio paused)
awk -v r="$ratio" 'BEGIN { exit !(r > 0.4 && r < 0.6) }' ||
  fail "paused, the field is not dimmed to half: brightness ratio $ratio"
sleep 2
shot still
same paused still || fail "the picture changed while paused"

# P again: the game goes on, undimmed.
xdotool key --window "$window" p
sleep 1.5
shot resumed
same still resumed && fail "nothing moves after P resumed the game"
ratio=$(brightness_ratio resumed)
awk -v r="$ratio" 'BEGIN { exit !(r > 0.9) }' || fail "resumed, the field is still dim: ratio $ratio"

# Minimised, the game pauses, and restored it is still paused: a click resumes.
xdotool windowminimize --sync "$window"
sleep 1
timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || fail "cannot restore the window"
sleep 1
shot restored
check_paused restored
sleep 1.5
shot restored_still
same restored restored_still || fail "the picture changed while paused after the restore"
xdotool mousemove --window "$window" 600 400 click 1
sleep 1.5
shot clicked
same restored_still clicked && fail "nothing moves after a click resumed the game"
ratio=$(brightness_ratio clicked)
awk -v r="$ratio" 'BEGIN { exit !(r > 0.9) }' || fail "after the click, the field is still dim: ratio $ratio"

close_through_window_manager "$game_pid"
echo "pause test passed"
