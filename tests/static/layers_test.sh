#!/usr/bin/env bash
# The game's folders include one way: platform → images → game → floor, characters, bankers,
# navigation → shell → the programs. Prints every include that points up (or sideways into the
# shell) and fails if there is one.
#
# usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Each folder with the folders it may include (itself included).
declare -A allowed=(
  [platform]="platform"
  [images]="platform images assets"
  [game]="platform game"
  [floor]="platform images game floor characters"
  [characters]="platform images game floor characters bankers navigation"
  [bankers]="platform images game floor characters bankers navigation"
  [navigation]="platform images game floor characters bankers navigation"
  [shell]="platform images game floor characters bankers navigation shell"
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
