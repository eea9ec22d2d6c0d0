#!/usr/bin/env bash
# Every C/C++ file of the tree (build folders aside) is laid out as the repository's .clang-format
# says; prints the drift and fails if there is any. Reformat with:
#   clang-format -i FILE
#
# usage: format_test.sh SOURCE_DIR [CLANG_FORMAT]
set -euo pipefail
cd "$1"
clang_format=${2:-clang-format}
command -v "$clang_format" >/dev/null || { echo "FAIL $clang_format not found (clang-format)"; exit 1; }

mapfile -t files < <(find . -mindepth 1 -type d \( -name 'build*' -o -name '.*' -o -name node_modules \) \
  -prune -o -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' -o -name '*.cc' \) \
  -print | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || { echo "FAIL no C/C++ source found under $PWD"; exit 1; }

if ! "$clang_format" --style=file --dry-run -Werror "${files[@]}"; then
  echo "FAIL the files above drift from .clang-format ($("$clang_format" --version))"
  exit 1
fi
echo "ok: the ${#files[@]} C/C++ files follow .clang-format"
