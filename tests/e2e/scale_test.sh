#!/usr/bin/env bash
# End to end: the window on a 3840 x 2160 screen. The field of 1200 x 800 shows twice as large,
# every field pixel a 2 x 2 block; a click in the scaled window lands on the field cell under
# it; F11 makes the window cover the screen and F11 again brings it back, however fast it is
# pressed (the last state asked for wins); --scale 1 gives the window at the field's own size.
#
# usage: scale_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_e2e.XXXXXX)
source "$(dirname "$0")/x11.sh"

client_size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

expect_size() {
  local size
  wait_for 10 test "$(client_size)" = "$1" || true
  size=$(client_size)
  [ "$size" = "$1" ] || fail "$2: the window is $size, not $1"
}

# Differing pixels between the same crop of two screenshots.
changed_pixels() {
  convert "$1" -crop "$3" +repage "$work/a.ppm"
  convert "$2" -crop "$3" +repage "$work/b.ppm"
  local diff
  diff=$(compare -metric AE "$work/a.ppm" "$work/b.ppm" null: 2>&1 || true)
  echo "${diff%% *}"
}

start_display wm 3840x2160
start_game_in_window
expect_size 2400x1600 "twice the field on a 3840 x 2160 screen"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: 2400 by 1600" <<<"$hints" && grep -q "maximum size: 2400 by 1600" <<<"$hints" ||
  fail "the scaled window can be resized: $hints"

# Every 2 x 2 block is one colour: halving by sampling and doubling again gives the same picture.
wait_for_floor
wait_for_ticks 2 "$(trace_length)"  # drawn and shown
timeout 20 import -window "$window" "$work/scaled.ppm" || fail "no screenshot"
convert "$work/scaled.ppm" -sample 50% "$work/field.ppm"
[ "$(identify -format '%wx%h' "$work/field.ppm")" = 1200x800 ] || fail "screenshot size"
[ "$(identify -format '%k' "$work/field.ppm")" -ge 100 ] || fail "the window shows no picture"
convert "$work/field.ppm" -sample 200% "$work/doubled.ppm"
blocks=$(compare -metric AE "$work/scaled.ppm" "$work/doubled.ppm" null: 2>&1 || true)
[ "${blocks%% *}" = 0 ] || fail "$blocks window pixels are not their field pixel doubled"

# A click on field cell (6, 4) — field pixel (550, 350), window pixel (1100, 700) — places the
# target marker on that cell, and Ruvo walks away from his corner towards it.
timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
from=$(trace_length)
start=$(ruvo_place "$(wait_for_event 10 "$from" '"ev":"tick"' "a tick in play")")
timeout 20 import -window "$window" "$work/before.ppm"
from=$(trace_length)
xdotool mousemove --window "$window" 1100 700 click 1
wait_for_event 10 "$from" '"ev":"input".*"kind":"click","x":550,"y":350,"button":0' \
  "the click on field pixel (550, 350)" >/dev/null
wait_for_event 10 "$from" '"ev":"tick".*"target":\[6,4\].*"arrow":\{"vis":true' \
  "the marker on cell (6, 4)" >/dev/null
wait_for_ticks 2 "$(trace_length)"  # drawn and shown
timeout 20 import -window "$window" "$work/marker.ppm"
[ "$(changed_pixels "$work/before.ppm" "$work/marker.ppm" 200x200+1000+600)" != 0 ] ||
  fail "no marker on the clicked cell"
# Ruvo leaves his corner: in the trace his cell changes, and in the window the corner.
wait_for_event 20 "$from" '"ev":"tick".*"ruvo":\{"col":([2-9]|1[01]),"row":' \
  "Ruvo out of the corner columns" >/dev/null
wait_for_ticks 2 "$(trace_length)"
timeout 20 import -window "$window" "$work/after.ppm"
moved=0
for corner in 400x400+0+1200 400x400+2000+1200; do
  [ "$(changed_pixels "$work/before.ppm" "$work/after.ppm" "$corner")" != 0 ] && moved=1
done
[ "$moved" = 1 ] || fail "Ruvo left his corner (from $start) but the window shows no change there"

# F11 toggles the desktop's full screen: the field stays twice as large, centred, black around.
xdotool key F11
expect_size 3840x2160 "F11: full screen"
wait_for_ticks 3 "$(trace_length)"  # drawn and shown at the new size
timeout 20 import -window "$window" "$work/full.ppm"
[ "$(convert "$work/full.ppm" -crop 700x2160+0+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] ||
  fail "full screen: not black beside the field"
xdotool key F11
expect_size 2400x1600 "F11 again: the window"
# Pressed faster than the window manager switches: an even number leaves the window, an odd
# number full screen.
presses=$(printf 'F11 %.0s' $(seq 200))
xdotool key --delay 5 $presses
sleep 2
expect_size 2400x1600 "F11 pressed 200 times"
xdotool key --delay 5 $presses F11
sleep 2
expect_size 3840x2160 "F11 pressed 201 times"
xdotool key F11
expect_size 2400x1600 "F11 once more: the window"
close_through_window_manager "$game_pid"

start_game_in_window --scale 1
expect_size 1200x800 "--scale 1"
close_through_window_manager "$game_pid"
echo "scale test passed"
