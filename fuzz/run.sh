#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for SECONDS (default 20) over the corpus kept in
# fuzz/corpus/<name>. New finds go into a scratch folder; pass --keep to add them to the corpus.
#
# usage: fuzz/run.sh [SECONDS] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
keep=${2:-}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMARVOLEK_FUZZ=ON -DMARVOLEK_TESTS=OFF -DMARVOLEK_BENCH=OFF -DMARVOLEK_ART_FROM="${MARVOLEK_ART_FROM:-$PWD/build/assets}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target record_fuzz png_fuzz sound_archive_fuzz wav_fuzz
for name in record png sound_archive wav; do
  scratch=$(mktemp -d /tmp/marvolek_${name}_corpus.XXXXXX)
  echo "fuzzing $name for $seconds s"
  ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/${name}_fuzz -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 "$scratch" "$PWD/fuzz/corpus/$name" 2>&1 | tail -n 12
  [ "$keep" = --keep ] && cp -n "$scratch"/* "fuzz/corpus/$name/" 2>/dev/null || true
  rm -rf "$scratch"
done
