#!/usr/bin/env bash
# The game's folders include one way: audio → platform → images → game → floor, characters,
# bankers, navigation → shell → the programs; the data headers of assets/ (the kills' timing, the
# sound list, the archive layout) from audio/ up. The platform core (platform/) knows none of its
# back ends (platform/sdl, platform/headless, platform/web), nor does the game; a back end knows
# only the core, and only the programs, tools, tests, benchmarks and fuzzers pick one. Reads every
# C/C++ file of the tree, prints every include that breaks the layers and fails if there is one (or
# if a folder holds sources the table below does not know).
#
# usage: layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

game="audio platform images game floor characters bankers navigation shell assets"
backends="platform/sdl platform/headless platform/web"
# Each layer with the layers it may include (itself included).
declare -A allowed=(
  [audio]="audio assets"
  [platform]="audio platform"
  [platform/sdl]="audio platform platform/sdl"
  [platform/headless]="audio platform platform/headless"
  [platform/web]="audio platform platform/web"
  [images]="platform images assets"
  [game]="audio platform images game assets"
  [floor]="platform images game floor characters assets"
  [characters]="platform images game floor characters bankers navigation assets"
  [bankers]="platform images game floor characters bankers navigation assets"
  [navigation]="platform images game floor characters bankers navigation assets"
  [shell]="platform images game floor characters bankers navigation shell assets"
  # assets/: the data headers, and the embedded archive the game links, named by the game's readers.
  [assets]="audio platform images game assets"
  # The build-time generators of pictures, sounds and glyphs.
  [assets/gen]="audio platform images assets assets/gen tools"
  [programs]="$game $backends"
  [tools]="$game $backends assets/gen tools"
  [bench]="$game $backends bench"
  [fuzz]="$game $backends fuzz"
  [tests]="$game $backends assets/gen tools tests"
)

# The layer of a path: a back end, the asset generators and the programs have their own; else its
# top folder.
layer_of() {
  case "$1" in
  platform/sdl/* | platform/headless/* | platform/web/*) echo "${1%/*}" | cut -d/ -f1,2 ;;
  assets/art/Archive.h) echo assets ;; # the archive layout and its reader, a data header
  assets/*/*) echo assets/gen ;;
  shell/main*.cpp) echo programs ;;
  */*) echo "${1%%/*}" ;;
  *) echo none ;;
  esac
}

bad=0
files=0
while IFS= read -r file; do
  files=$((files + 1))
  from=$(layer_of "$file")
  if [ -z "${allowed[$from]+set}" ]; then
    echo "FAIL $file lies in a folder the layers test does not know ($from)"
    bad=1
    continue
  fi
  while IFS= read -r target; do
    to=$(layer_of "$target")
    case " ${allowed[$from]} " in
    *" $to "*) ;;
    *)
      echo "FAIL $file includes $target (a $from file may include: ${allowed[$from]})"
      bad=1
      ;;
    esac
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+\/[^"]+)".*/\1/p' "$file")
done < <(find . -mindepth 1 -type d \( -name 'build*' -o -name '.*' -o -name node_modules \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' -o -name '*.cc' \) -print |
  sed 's|^\./||' | sort)

[ "$files" -gt 0 ] || { echo "FAIL no C/C++ source found under $PWD"; exit 1; }
[ "$bad" = 0 ] && echo "ok: every include of the $files C/C++ files points down the layers"
exit $bad
