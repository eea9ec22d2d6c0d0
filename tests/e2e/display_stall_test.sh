#!/usr/bin/env bash
# A display server that stops answering (stopped here with SIGSTOP, as a hung or suspended one
# would be) never holds the game for ever: SIGTERM still ends it with status 0 within seconds,
# and left alone it gives up after 20 s with status 1 and one line saying why. The record file
# is never touched.
#
# usage: display_stall_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_stall.XXXXXX)
source "$(dirname "$0")/x11.sh"

start_display
xvfb_pid=$(echo $pids | awk '{print $1}')
# A stopped server keeps a TERM pending until it runs again: let it run before cleaning up.
trap 'kill -CONT "$xvfb_pid" 2>/dev/null || true; cleanup' EXIT

# Starts the game, lets the first floor come in, then stops the server.
start_and_stall() {
  cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
  (cd "$work" && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  pids="$pids $game_pid"
  wait_for 30 xdotool search --onlyvisible --name '^Marvolek$' ||
    fail "no window: $(cat "$work/game.log"; xwininfo -root -tree | grep -i marvolek)"
  sleep 6
  kill -STOP "$xvfb_pid"
  sleep 2
}

# Waits up to $1 s for the game to end and checks its status against $2.
expect_end() {
  wait_for "$1" sh -c "! kill -0 $game_pid" || fail "$3: still running after $1 s"
  local status=0
  wait "$game_pid" || status=$?
  [ "$status" = "$2" ] || fail "$3: status $status, not $2: $(cat "$work/game.log")"
  kill -CONT "$xvfb_pid"
  wait_for 20 xwininfo -root || fail "$3: the display server did not come back"
  cmp -s "$work/Marvolek.ini" "$source_dir/data/Marvolek.ini" || fail "$3: the record file changed"
}

start_and_stall
kill -TERM "$game_pid"
expect_end 10 0 "SIGTERM with the display server stopped"

# A fresh server for the second case: one that has been stopped and resumed under load has been
# seen to refuse the next client, which is not what this test is about.
kill -CONT "$xvfb_pid" 2>/dev/null || true
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
start_display
xvfb_pid=$(echo $pids | awk '{print $NF}')

start_and_stall
expect_end 40 1 "the display server stopped"
grep -q "^Marvolek: the display server has not answered for 20 s" "$work/game.log" ||
  fail "no message: $(cat "$work/game.log")"
echo "display stall test passed"
