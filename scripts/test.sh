#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (unit, integration and
# end-to-end tests: the real window in Xvfb, a long headless game), the browser version in headless
# Chromium, then the unit tests and the soak again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVOLEK_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The browser version: the page built with Emscripten from the pictures above, played in headless
# Chromium against a local server.
bash tests/web/run.sh

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVOLEK_WERROR=ON \
  -DMARVOLEK_SANITIZE=ON -DMARVOLEK_BENCH=OFF -DMARVOLEK_ART_FROM="$PWD/build/assets"
cmake --build build-asan -j "$jobs" --target marvolek_tests marvolek-sim
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L "unit|soak"

# Fuzzing: a short run of the record-file and PNG fuzzers over their corpus (longer runs by hand:
# bash fuzz/run.sh 600).
bash fuzz/run.sh 20
