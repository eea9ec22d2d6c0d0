#!/usr/bin/env bash
# What the real window costs while a floor is in play: the game in Xvfb with openbox on a large
# screen, steered by arrow keys, its CPU time and resident memory read from /proc.
#
# usage: bench/window_cost.sh MARVOLEK_BINARY [SECONDS [SCREEN [GAME ARGUMENTS...]]]
#   SECONDS: how long to measure once the first floor is in play (default 30)
#   SCREEN:  the virtual screen, WxH (default 3840x2160)
# The game's environment passes through (SDL_FRAMEBUFFER_ACCELERATION=1 measures SDL's OpenGL
# window texture instead of the framebuffer the game chooses).
set -euo pipefail
game=$(realpath "$1")
seconds=${2:-30}
screen=${3:-3840x2160}
shift $(($# < 3 ? $# : 3))
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/marvolek_bench.XXXXXX)
source "$source_dir/tests/e2e/x11.sh"

start_display wm "$screen"
cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
(cd "$work" && exec "$game" "$@") >"$work/game.log" 2>&1 &
game_pid=$!
pids="$pids $game_pid"
find_window
sleep 6  # loading, the first floor build and its slide

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# Arrow keys now and then, as a player would steer; Ruvo walks until a wall stops him.
(
  keys=(Up Left Down Right Up Right Left Down)
  i=0
  while kill -0 "$game_pid" 2>/dev/null; do
    xdotool key --window "$window" "${keys[i % ${#keys[@]}]}" 2>/dev/null || true
    i=$((i + 1))
    sleep 1.5
  done
) &
pids="$pids $!"
start_cpu=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(cpu_ticks)
end_ns=$(date +%s%N)
rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status")
hwm_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
gl=$(grep -cE 'libLLVM|_dri\.so|libGLX' "/proc/$game_pid/maps" || true)
awk -v c="$((end_cpu - start_cpu))" -v t="$ticks" -v ns="$((end_ns - start_ns))" \
  -v rss="$rss_kb" -v hwm="$hwm_kb" -v size="$size" -v gl="$gl" -v screen="$screen" 'BEGIN {
  printf "screen %s, window %s: CPU %.2f %% of one core over %.0f s; resident %.1f MB (peak %.1f MB); OpenGL driver mappings: %d\n",
    screen, size, 100 * c / t / (ns / 1e9), ns / 1e9, rss / 1024, hwm / 1024, gl }'
close_through_window_manager "$game_pid"
