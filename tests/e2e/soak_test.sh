#!/usr/bin/env bash
# A long game on marvolek-sim: first nobody touches it (auto-play takes over after three idle
# minutes), then random clicks and keys every 1.5 s until the end. It must end normally, without
# a diagnostic. Under the sanitizers this is the soak that shakes out memory and
# undefined-behaviour faults of a whole game.
#
# usage: soak_test.sh MARVOLEK_SIM SOURCE_DIR [MINUTES]
set -euo pipefail

sim=$(realpath "$1")
source_dir=$(realpath "$2")
minutes=${3:-10}
work=$(mktemp -d /tmp/marvolek_soak.XXXXXX)
trap 'rm -rf "$work"' EXIT

cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
cd "$work"
RANDOM=11  # the same script every time
keys=(37 38 39 40 65 68 83 87 32)
for ((t = 240000; t < minutes * 60000; t += 1500)); do
  if ((RANDOM % 3)); then
    echo "$t click $((RANDOM % 1200)) $((RANDOM % 800))"
  else
    echo "$t key ${keys[RANDOM % ${#keys[@]}]}"
  fi
done >input.txt
status=0
summary=$("$sim" --seed 11 --ms $((minutes * 60000)) --input input.txt) || status=$?
echo "$summary"
[ "$status" = 0 ] || { echo "FAIL: marvolek-sim ended with status $status" >&2; exit 1; }
if grep -q " err=" <<<"$summary"; then
  echo "FAIL: the game reported a diagnostic" >&2
  exit 1
fi
grep -Eq "floors=[1-9]" <<<"$summary" || { echo "FAIL: no floor was built" >&2; exit 1; }
