#!/usr/bin/env bash
# Replays the recorded games of tests/replay/cases.txt on the headless runner: each gives its
# recorded summary line, and two runs give byte-identical traces.
#
# usage: replay_test.sh MARVOLEK_SIM SOURCE_DIR
set -euo pipefail
sim=$(realpath "$1")
source_dir=$(realpath "$2")
cases="$source_dir/tests/replay"
work=$(mktemp -d /tmp/marvolek_replay.XXXXXX)
trap 'rm -rf "$work"' EXIT

run() {  # run NAME SEED MS SCREEN INPUT TRACE -> prints the summary line
  local input=()
  [ "$5" != - ] && input=(--input "$cases/$5")
  cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"
  (cd "$work" && "$sim" --seed "$2" --ms "$3" --screen "$4" "${input[@]}" --trace "$6" 2>&1 | tail -n1)
}

failed=0
while read -r name seed ms screen input expected; do
  case "$name" in "" | \#*) continue ;; esac
  first=$(run "$name" "$seed" "$ms" "$screen" "$input" "$work/$name.1.jsonl")
  run "$name" "$seed" "$ms" "$screen" "$input" "$work/$name.2.jsonl" >/dev/null
  if [ "$first" != "$expected" ]; then
    echo "FAIL $name: summary '$first', recorded '$expected'"
    failed=1
  elif ! cmp -s "$work/$name.1.jsonl" "$work/$name.2.jsonl"; then
    echo "FAIL $name: two runs gave different traces"
    failed=1
  else
    echo "ok   $name: $first"
  fi
done <"$cases/cases.txt"
exit $failed
