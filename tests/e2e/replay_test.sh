#!/usr/bin/env bash
# Replays the recorded games of tests/replay/cases.txt on the headless runner: each gives its
# recorded summary line and its golden trace (tests/replay/NAME.golden.gz), compared event by
# event with the first difference printed, and two runs give byte-identical traces.
#
# usage: replay_test.sh MARVOLEK_SIM SOURCE_DIR GOLDEN_TRACE [--update]
#   --update writes the golden traces anew (after a change of the rules made on purpose; record
#   the new summaries in cases.txt too).
set -euo pipefail
sim=$(realpath "$1")
source_dir=$(realpath "$2")
golden_trace=$(realpath "$3")
update=${4:-}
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
  golden="$cases/$name.golden.gz"
  if [ "$update" = --update ]; then
    "$golden_trace" "$work/$name.1.jsonl" | gzip -9n >"$golden"
  fi
  if [ "$first" != "$expected" ]; then
    echo "FAIL $name: summary '$first', recorded '$expected'"
    failed=1
  elif [ ! -f "$golden" ]; then
    echo "FAIL $name: no golden trace $golden (write it with --update)"
    failed=1
  elif ! gzip -dc "$golden" >"$work/$name.golden"; then
    echo "FAIL $name: cannot read $golden"
    failed=1
  elif ! difference=$("$golden_trace" "$work/$name.1.jsonl" "$work/$name.golden"); then
    echo "FAIL $name: the trace is not the golden one: $difference"
    failed=1
  elif ! cmp -s "$work/$name.1.jsonl" "$work/$name.2.jsonl"; then
    echo "FAIL $name: two runs gave different traces"
    failed=1
  else
    echo "ok   $name: $first"
  fi
done <"$cases/cases.txt"
exit $failed
