#!/usr/bin/env bash
# A record file too short to hold the record, on a full disk, is found unusable at start and
# reported like a read-only one, instead of losing the record at the first write without a word.
# With room on the disk the same file is taken silently. The headless runner plays in a small
# file system of its own, mounted in a mount namespace (as root, or as a user where user
# namespaces are allowed).
#
# usage: record_disk_full_test.sh MARVOLEK_SIM
set -euo pipefail

sim=$(realpath "$1")
work=$(mktemp -d /tmp/marvolek_disk_full.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
if unshare -rm true 2>/dev/null; then
  namespace="unshare -rm"
elif unshare -m true 2>/dev/null; then
  namespace="unshare -m"
else
  echo "cannot mount a small file system here (needs root or user namespaces)"
  exit 77
fi
message='File "Marvolek.ini" is not writable or does not exist. Please reinstall the application.'

# Plays 3 s beside an empty record file on a 64 KiB file system, full when $1 is "full"; prints
# the record file's size afterwards.
play() {
  mkdir -p "$work/disk"
  $namespace sh -c '
    mount -t tmpfs -o size=64k tmpfs "$1" && cd "$1" && : >Marvolek.ini || exit 9
    if [ "$2" = full ]; then cat /dev/zero >fill 2>/dev/null; fi
    "$3" --ms 3000 --quiet || exit $?
    stat -c %s Marvolek.ini' _ "$work/disk" "$1" "$sim" >"$work/out" 2>"$work/err" ||
    fail "$1: status $?: $(cat "$work/err")"
}

play full
grep -qF "$message" "$work/err" || fail "a full disk was not reported: $(cat "$work/err")"
[ "$(cat "$work/out")" = 0 ] || fail "the record file changed on a full disk"
play room
[ ! -s "$work/err" ] || fail "with room on the disk: $(cat "$work/err")"
[ "$(cat "$work/out")" = 0 ] || fail "the record file changed at start"
echo "record disk full test passed"
