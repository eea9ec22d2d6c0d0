#!/usr/bin/env bash
# Short of memory (an address-space limit from ulimit -v), the runner names the failure in one
# line and ends with status 1, whether it strikes in a decoding thread, in the loading or in play;
# it never crashes. Under the lowest limits it must run out; under the highest it plays to the
# end.
#
# usage: memory_test.sh MARVOLEK_SIM SOURCE_DIR
set -euo pipefail

sim=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cp "$source_dir/data/Marvolek.ini" "$work/Marvolek.ini"

# limit in KiB, and what must happen: "short" (status 1), "any" (0 or 1) or "enough" (status 0).
for case in "40000 short" "80000 short" "90000 any" "100000 any" "110000 any" "120000 any" \
  "130000 any" "1000000 enough"; do
  read -r limit expected <<<"$case"
  status=0
  (ulimit -v "$limit" && cd "$work" && exec "$sim" --seed 7 --ms 110000 --screen 1200x800 \
    --input "$source_dir/tests/replay/fail.txt" --quiet) >"$work/out" 2>"$work/err" || status=$?
  case "$status:$expected" in
    1:short | 1:any)
      [ "$(grep -c . "$work/err")" = 1 ] && grep -q "out of memory: the game cannot go on$" "$work/err" ||
        fail "ulimit -v $limit: not one line naming it: $(head -c 2000 "$work/err")"
      ;;
    0:any | 0:enough) ;;
    *) fail "ulimit -v $limit: status $status ($expected expected): $(head -c 2000 "$work/err")" ;;
  esac
done
echo "memory test passed"
