#!/usr/bin/env bash
# CPU of the real game window while a floor is in play, with sound (SDL's disk audio driver
# writing to /dev/null: the mixer runs on SDL's audio thread at a sound card's pace) and without
# (an audio driver that does not exist: the game plays silent). The game runs in Xvfb; Ruvo is
# kept walking by key presses. Prints the share of one core each way and the difference.
#
# usage: bench/sound_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
game=$(realpath "$1/marvolek")
source_dir=$(realpath "$(dirname "$0")/..")
seconds=${2:-30}
work=$(mktemp -d /tmp/marvolek_soundcpu.XXXXXX)
source "$source_dir/tests/e2e/x11.sh"
export XDG_CONFIG_HOME="$work/config"
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # measure AUDIODRIVER -> prints percent of one core
  (cd "$work" && SDL_AUDIODRIVER="$1" SDL_DISKAUDIOFILE=/dev/null exec "$game") >"$work/game.log" 2>&1 &
  local pid=$!
  pids="$pids $pid"
  find_window
  timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  sleep 5  # loading and the first floor's slide
  local keys=(Up Left Down Right)
  local start end t0 t1 i=0
  t0=$(cpu_ticks "$pid")
  start=$(date +%s.%N)
  end=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$end" ]; do
    xdotool key --window "$window" "${keys[i++ % 4]}"
    sleep 1.5
  done
  t1=$(cpu_ticks "$pid")
  local elapsed
  elapsed=$(echo "$(date +%s.%N) - $start" | bc -l)
  close_through_window_manager "$pid"
  echo "scale=2; 100 * ($t1 - $t0) / $hz / $elapsed" | bc -l
}

start_display wm
cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
with=$(measure disk)
without=$(measure nosuchdriver)
echo "CPU while a floor is in play, ${seconds} s: with sound ${with} %, silent ${without} % of one core"
echo "sound's share: $(echo "$with - $without" | bc -l) % of one core"
