#!/usr/bin/env bash
# A game whose embedded picture archive is damaged says so in one line on stderr and ends with
# status 1, before it opens a window; it does not crash. The test damages a copy of the program:
# the header of its picture archive (the archive whose first entry is no sound).
#
# usage: damaged_pictures_test.sh MARVOLEK
set -euo pipefail

work=$(mktemp -d /tmp/marvolek_damaged.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$1" "$work/marvolek"
python3 - "$work/marvolek" <<'PY'
import struct, sys
path = sys.argv[1]
b = bytearray(open(path, 'rb').read())
at = b.find(b'MVKPAK1\0')
while at >= 0:
    count, data_start = struct.unpack_from('<II', b, at + 8)
    name = b[at + 16]
    kind = b[at + 17 + name + 1:at + 17 + name + 1 + b[at + 17 + name]]
    if 0 < count < 100000 and 16 < data_start and kind not in (b'', b'OGG'):
        b[at] = ord('X')
        open(path, 'wb').write(b)
        sys.exit(0)
    at = b.find(b'MVKPAK1\0', at + 1)
sys.exit('no picture archive found in the program')
PY

status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work" XDG_CONFIG_HOME="$work" \
  timeout 60 ./marvolek --mute) >"$work/out" 2>"$work/err" || status=$?
cat "$work/err"
[ "$status" = 1 ] || { echo "FAIL: status $status, 1 wanted"; exit 1; }
grep -qx 'Marvolek: the embedded picture archive is damaged: no archive header' "$work/err" ||
  { echo "FAIL: the damage is not named on stderr"; exit 1; }
echo "ok: a damaged picture archive is named and the game ends with status 1"
