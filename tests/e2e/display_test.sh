#!/usr/bin/env bash
# Without a display the game says so in one line and ends with status 1 instead of playing
# unseen: DISPLAY unset, naming a display that does not exist, or one that cannot be reached.
# A video driver without a screen that the user chose on purpose (SDL_VIDEODRIVER) still runs,
# and ends with status 0 on SIGTERM. The record file is never touched. --help and -h print the
# usage and end with status 0 before any display is needed.
#
# usage: display_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_display.XXXXXX)
source "$(dirname "$0")/x11.sh"
cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
cp "$work/Marvolek.ini" "$work/record.before"

# A display number with no server behind it.
free=1000
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# Runs the game with `env` and the arguments given; it must end at once with status 1 and one
# line on stderr saying there is no display.
expect_no_display() {
  local status=0
  (cd "$work" && timeout -s KILL 30 env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "$@" "$game") \
    >"$work/out.log" 2>"$work/err.log" || status=$?
  [ "$status" = 1 ] || fail "$*: status $status, not 1: $(cat "$work/err.log")"
  grep -q "^Marvolek: no display: " "$work/err.log" || fail "$*: no message: $(cat "$work/err.log")"
  [ "$(grep -c "^Marvolek:" "$work/err.log")" = 1 ] || fail "$*: more than one message: $(cat "$work/err.log")"
  cmp -s "$work/Marvolek.ini" "$work/record.before" || fail "$*: the record file changed"
}

for help in --help -h "--mute --help"; do
  status=0
  (cd "$work" && env -u DISPLAY "$game" $help) >"$work/out.log" 2>"$work/err.log" || status=$?
  [ "$status" = 0 ] || fail "$help: status $status: $(cat "$work/err.log")"
  grep -q "^usage: marvolek \[--mute\] \[--scale N\]" "$work/out.log" || fail "$help: no usage"
  [ ! -s "$work/err.log" ] || fail "$help: $(cat "$work/err.log")"
done

expect_no_display -u DISPLAY
expect_no_display DISPLAY=":$free"
expect_no_display DISPLAY="127.0.0.1:$free"

# Chosen on purpose: it plays, and a signal ends it.
(cd "$work" && exec env -u DISPLAY SDL_VIDEODRIVER=offscreen "$game") >"$work/game.log" 2>&1 &
pid=$!
pids="$pids $pid"
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the offscreen driver chosen on purpose did not run: $(cat "$work/game.log")"
kill -TERM "$pid"
wait_for 10 sh -c "! kill -0 $pid" || fail "the game did not end within 10 s of SIGTERM"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the game ended with status $status on SIGTERM"
cmp -s "$work/Marvolek.ini" "$work/record.before" || fail "the record file changed"
echo "display test passed"
