#!/usr/bin/env bash
# A minute of play in the real window: random keys and clicks from xdotool, screenshots every few
# seconds that must keep changing (the game moves), the process alive at the end, and closing the
# window through the window manager ends it cleanly. Play begins once the game's trace
# (MARVOLEK_TRACE) shows the first floor in play.
#
# usage: play_test.sh MARVOLEK_BINARY SOURCE_DIR [SECONDS]
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
seconds=${3:-60}
work=$(mktemp -d /tmp/marvolek_play.XXXXXX)
source "$(dirname "$0")/x11.sh"

start_display wm
start_game_in_window
timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
wait_for_floor  # loading and the first floor's slide, seen in the game's trace

keys=(Up Down Left Right w a s d space Up Left Left Up)
RANDOM=7
end=$((SECONDS + seconds))
shots=0 changes=0 previous=""
while [ "$SECONDS" -lt "$end" ]; do
  kill -0 "$game_pid" 2>/dev/null || fail "the game died during play: $(cat "$work/game.log")"
  for _ in 1 2 3; do
    if ((RANDOM % 3 == 0)); then
      xdotool mousemove --window "$window" $((RANDOM % 1200)) $((RANDOM % 800)) click 1
    else
      xdotool key --window "$window" "${keys[RANDOM % ${#keys[@]}]}"
    fi
    sleep 0.7
  done
  shot="$work/shot$shots.png"
  timeout 20 import -window "$window" "$shot"
  if [ -n "$previous" ]; then
    diff=$(compare -metric AE "$previous" "$shot" null: 2>&1 || true)
    [ "${diff%% *}" != 0 ] && changes=$((changes + 1))
  fi
  previous=$shot
  shots=$((shots + 1))
done
kill -0 "$game_pid" 2>/dev/null || fail "the game is not running at the end"
# Nearly every pair of screenshots differs: things move on the floor all the time.
[ "$changes" -ge $((shots * 3 / 4 - 1)) ] || fail "only $changes of $((shots - 1)) screenshots changed"
close_through_window_manager "$game_pid"
echo "play test passed: $shots screenshots, $changes changes"
