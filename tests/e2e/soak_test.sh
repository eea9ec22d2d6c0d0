#!/usr/bin/env bash
# A long unattended game: marvolek-sim plays for a number of virtual minutes (auto-play takes over
# after three idle minutes) and must end normally, without a diagnostic. Under the sanitizers this
# is the soak that shakes out memory and undefined-behaviour faults of a whole game.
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
status=0
summary=$("$sim" --seed 11 --ms $((minutes * 60000))) || status=$?
echo "$summary"
[ "$status" = 0 ] || { echo "FAIL: marvolek-sim ended with status $status" >&2; exit 1; }
if grep -q " err=" <<<"$summary"; then
  echo "FAIL: the game reported a diagnostic" >&2
  exit 1
fi
grep -Eq "floors=[1-9]" <<<"$summary" || { echo "FAIL: no floor was built" >&2; exit 1; }
