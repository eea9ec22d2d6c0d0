#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game promptly with status 0 in every state: the message box
# about a missing record file (which runs a loop of its own), loading, a slide and play. The record
# file is left as it was (still missing where it was missing). SIGPIPE is ignored.
#
# usage: signal_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_signal.XXXXXX)
source "$(dirname "$0")/x11.sh"

no_game_window() {
  ! xwininfo -root -tree | grep -q '"Marvolek"'
}

# Starts the game in a fresh folder, with a record file or without one; sets game_pid.
start_game() {
  rm -rf "$work/run"
  mkdir "$work/run"
  [ "$1" = with-record ] && cp "$source_dir/data/Marvolek.ini" "$work/run/Marvolek.ini"
  (cd "$work/run" && exec "$game") >"$work/game.log" 2>&1 &
  game_pid=$!
  pids="$pids $game_pid"
}

# Sends signal $1; the game must end within 5 s with status 0.
expect_end_on() {
  kill "-$1" "$game_pid"
  wait_for 5 sh -c "! kill -0 $game_pid" || fail "still running 5 s after SIG$1 ($2)"
  local status=0
  wait "$game_pid" || status=$?
  [ "$status" = 0 ] || fail "SIG$1 ($2): status $status: $(cat "$work/game.log")"
  # Nothing of it stays on the screen (the message box is shown by a process of its own).
  wait_for 5 no_game_window || fail "a window stayed 5 s after SIG$1 ($2)"
}

# The message box is named Marvolek like the main window, but has no window class.
message_box_open() {
  local id
  id=$(xwininfo -root -tree | awk '/"Marvolek": \(\)/ {print $1; exit}')
  [ -n "$id" ] && xwininfo -id "$id" | grep -q IsViewable
}

start_display wm

for signal in TERM INT HUP; do
  start_game without-record
  wait_for 30 message_box_open || fail "no message box about the missing record file"
  sleep 0.5
  expect_end_on "$signal" "message box open"
  [ ! -e "$work/run/Marvolek.ini" ] || fail "a record file was made"
done

# Loading and the start title, the first floor sliding in, play.
for case in "TERM 0.3" "TERM 2" "INT 5" "HUP 5"; do
  read -r signal when <<<"$case"
  start_game with-record
  find_window
  sleep "$when"
  expect_end_on "$signal" "${when} s after the window showed"
  cmp -s "$work/run/Marvolek.ini" "$source_dir/data/Marvolek.ini" || fail "the record file changed"
done
# SIGPIPE (a closed pipe on stderr, say) does not end it.
start_game with-record
find_window
sleep 2
kill -PIPE "$game_pid"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "SIGPIPE ended the game"
expect_end_on TERM "after SIGPIPE"
echo "signal test passed"
