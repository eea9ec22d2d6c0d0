#!/usr/bin/env bash
# Sound in the real window, heard through SDL's disk audio driver (the mix written to a file at
# the pace of a sound card): the tune plays; M turns sound off (the mix falls silent) and keeps the
# choice in $XDG_CONFIG_HOME/marvolek/settings.ini; M again turns it on; --mute starts silent and
# leaves the file alone; an unusable audio driver leaves the game playing silent with one line
# on standard error.
#
# usage: sound_test.sh MARVOLEK_BINARY SOURCE_DIR
set -euo pipefail
game=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_sound.XXXXXX)
source "$(dirname "$0")/x11.sh"

export XDG_CONFIG_HOME="$work/config"
settings="$XDG_CONFIG_HOME/marvolek/settings.ini"
audio="$work/audio.raw"
bytes_per_second=192000  # 48 kHz, 16-bit, stereo

# Whether the last $1 seconds of the mix hold any sound.
audible() {
  local n=$((bytes_per_second * $1))
  ! cmp -s <(tail -c "$n" "$audio") <(head -c "$n" /dev/zero)
}

start_game() {  # start_game [ARGS...]: the first floor in play, seen in the game's trace
  rm -f "$audio"
  : >"$work/trace.jsonl"
  (cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" MARVOLEK_TRACE="$work/trace.jsonl" \
    exec "$game" "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
  pids="$pids $game_pid"
  find_window
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  wait_for_floor
}

start_display wm
cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"

start_game
[ -s "$audio" ] || fail "nothing was mixed: $(cat "$work/game.log")"
size=$(stat -c %s "$audio")
sleep 1
[ "$(stat -c %s "$audio")" -gt "$size" ] || fail "the mix does not run on"
audible 1 || fail "the tune is not heard"
[ ! -e "$settings" ] || fail "settings written before anything changed"

xdotool key --window "$window" m
wait_for 5 grep -qx "sound = off" "$settings" || fail "M did not keep sound off in $settings"
sleep 1.5
! audible 1 || fail "still heard after M"
xdotool key --window "$window" m
wait_for 5 grep -qx "sound = on" "$settings" || fail "the second M did not keep sound on"
sleep 1.5
audible 1 || fail "not heard again after the second M"
close_through_window_manager "$game_pid"

# --mute: silent from the start, and the file (sound = on) is not changed by it.
start_game --mute
sleep 1
! audible 2 || fail "--mute is heard"
grep -qx "sound = on" "$settings" || fail "--mute changed the settings file"
close_through_window_manager "$game_pid"

# No usable audio device: the game plays on, silent, and says so once.
(cd "$work" && SDL_AUDIODRIVER=nosuchdriver exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!
pids="$pids $game_pid"
find_window
sleep 3
kill -0 "$game_pid" || fail "the game ended without an audio device"
[ "$(grep -c "no sound" "$work/game.log")" = 1 ] || fail "expected one line about the sound: $(cat "$work/game.log")"
close_through_window_manager "$game_pid"
echo "ok"
