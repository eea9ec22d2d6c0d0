#!/usr/bin/env bash
# The game's folders include one way: audio → platform → images → game → floor, characters,
# bankers, navigation → shell → the programs; the data headers of assets/ (the kills' timing, the
# sound list, the archive layout) from audio/ up. Prints every include that points up (or sideways into the
# shell) and fails if there is one.
#
# usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Each folder with the folders it may include (itself included).
declare -A allowed=(
  [audio]="audio assets"
  [platform]="audio platform"
  [images]="platform images assets"
  [game]="audio platform images game assets"
  [floor]="platform images game floor characters assets"
  [characters]="platform images game floor characters bankers navigation assets"
  [bankers]="platform images game floor characters bankers navigation assets"
  [navigation]="platform images game floor characters bankers navigation assets"
  [shell]="platform images game floor characters bankers navigation shell assets"
)

bad=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    case " ${allowed[$folder]} " in
    *" $target "*) ;;
    *)
      echo "FAIL $file includes $target/ (a $folder/ file may include: ${allowed[$folder]})"
      bad=1
      ;;
    esac
  done < <(grep -rHE '^#include "[^/"]+/' --include='*.h' --include='*.cpp' "$folder" || true)
done
[ "$bad" = 0 ] && echo "ok: every include points down the layers"
exit $bad
