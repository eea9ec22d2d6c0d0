#!/usr/bin/env bash
# End to end: a game played in the real window with `--record` (keys and clicks from xdotool,
# closed through the window manager) is a runner script: the runner plays it to the same trace as
# the window's own (MARVOLEK_TRACE), event for event; and `--replay` plays it in the window to that
# trace again, closing the window where the player did. The player pauses once with P and resumes
# with a click, which the game never sees but the recording keeps. The window's trace has no sound
# and no pause lines, so the runner's are left out of the comparison (its pause lines are counted).
#
# usage: recording_test.sh MARVOLEK_BINARY MARVOLEK_SIM GOLDEN_TRACE SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
sim=$(realpath "$2")
golden_trace=$(realpath "$3")
source_dir=$(realpath "$4")
work=$(mktemp -d /tmp/marvolek_record.XXXXXX)
source "$(dirname "$0")/x11.sh"

# The first event where the trace $1 and the trace $2 differ (sound lines of $2 left out).
same_trace() {
  grep -Ev '"ev":"(sound|pause)"' "$2" >"$work/compared.jsonl"
  "$golden_trace" "$1" >"$work/expected.golden"
  "$golden_trace" "$work/compared.jsonl" "$work/expected.golden" ||
    fail "$3: $(basename "$2") is not $(basename "$1")"
}

start_display wm
start_game_in_window --record "$work/game.txt"
timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
wait_for_floor
# Keys and clicks spread over a few seconds of play, each waited for in the trace; P pauses (for a
# second no tick may come) and the click after it resumes.
for input in "key Up" "click 550 350" "key Left" "key p" "click 300 300" "key Up" "click 150 650" \
  "key Right" "key space"; do
  from=$(trace_length)
  case $input in
    key*) xdotool key --window "$window" "${input#key }" ;;
    click*) set -- $input && xdotool mousemove --window "$window" "$2" "$3" click 1 ;;
  esac
  wait_for_event 10 "$from" '"ev":"input"' "the $input" >/dev/null
  if [ "$input" = "key p" ]; then
    sleep 1
    ! ticks_after 2 "$from" || fail "the game went on while paused"
  else
    wait_for_ticks 15 "$from"
  fi
done
close_through_window_manager "$game_pid"
cp "$work/trace.jsonl" "$work/window.jsonl"
# Our 9 inputs, Alt (of Alt+F4, a key like any other for the game) and the close.
[ "$(grep -c '"ev":"input"' "$work/window.jsonl")" = 11 ] || fail "not 11 inputs in the window's trace"
grep -Eq '^[0-9]+ key 80$' "$work/game.txt" || fail "the recording has no P"
tail -n1 "$work/game.txt" | grep -Eq '^[0-9]+ close$' || fail "the recording does not end with the close"

# The runner plays the recording (its seed and screen in it, the run to its close).
mkdir "$work/sim"
cp "$source_dir/data/Marvolek.ini" "$work/sim/"
(cd "$work/sim" && "$sim" --input "$work/game.txt" --trace "$work/sim.jsonl" --quiet) ||
  fail "the runner refused the recording: $(cat "$work/game.txt")"
same_trace "$work/window.jsonl" "$work/sim.jsonl" "the runner's replay of the recording"
[ "$(grep -o '"paused":[a-z]*' "$work/sim.jsonl" | tr '\n' ' ')" = '"paused":true "paused":false ' ] ||
  fail "the runner did not pause once and resume: $(grep '"ev":"pause"' "$work/sim.jsonl")"

# The window plays it again and closes where the player closed it.
start_game_in_window --replay "$work/game.txt"
wait_for_event 120 0 '"ev":"end"' "the end of the replay" >/dev/null
deadline=$((SECONDS + 10))
while kill -0 "$game_pid" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the replay did not end the game at its close"
  sleep 0.2
done
wait "$game_pid" || fail "the replay ended with status $?: $(cat "$work/game.log")"
same_trace "$work/window.jsonl" "$work/trace.jsonl" "the window's replay of the recording"
# A script whose pause lasts (P at 3 s, the click that resumes at 5 s of the script's time) plays in
# the window as in the runner: the script's time runs on while the game stands still.
cat >"$work/paused.txt" <<'SCRIPT'
seed 5
screen 1200x800
3000 key 80
5000 click 400 300
5500 key 38
8000 close
SCRIPT
(cd "$work/sim" && "$sim" --input "$work/paused.txt" --trace "$work/sim_paused.jsonl" --quiet) ||
  fail "the runner refused the paused script"
start_game_in_window --replay "$work/paused.txt"
wait_for_event 60 0 '"ev":"end"' "the end of the paused replay" >/dev/null
same_trace "$work/trace.jsonl" "$work/sim_paused.jsonl" "the window's replay of a script with a pause"

echo "record test passed: $(wc -l <"$work/game.txt") lines recorded, $(wc -l <"$work/window.jsonl") events alike"
