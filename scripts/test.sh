#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build (unit, integration and
# end-to-end tests: the real window in Xvfb, a long headless game), the browser version in headless
# Chromium, then the unit tests and the soak again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the windowed game there; the thread tests under ThreadSanitizer.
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
cmake --build build-asan -j "$jobs" --target marvolek_tests marvolek-sim marvolek
# LeakSanitizer passes over only what system libraries keep until exit (tests/lsan.supp); a leak
# of ours still fails. SDL_FRAMEBUFFER_ACCELERATION=0 spares SDL its OpenGL probe (made to choose
# how to draw the window; on Xvfb it finds no accelerated driver and draws as without it): the
# probe loads Mesa's driver, which leaks a few bytes and is unloaded before the leak check, so
# they can be told apart by no library name.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp SDL_FRAMEBUFFER_ACCELERATION=0
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L "unit|soak"
# The windowed game under the sanitizers: a real window, played and closed, ends with status 0.
ctest --test-dir build-asan --output-on-failure -R '^e2e_window$'
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS SDL_FRAMEBUFFER_ACCELERATION

# ThreadSanitizer over what the game's threads share: the mixer with the audio thread, the pictures
# with the decoders of start-up (only those tests are built there).
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVOLEK_WERROR=ON \
  -DMARVOLEK_TSAN=ON -DMARVOLEK_BENCH=OFF -DMARVOLEK_ART_FROM="$PWD/build/assets"
cmake --build build-tsan -j "$jobs" --target marvolek_thread_tests
ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads

# Fuzzing: a short run of the record-file, PNG, sound-archive and WAV fuzzers over their corpus
# (longer runs by hand: bash fuzz/run.sh 600).
bash fuzz/run.sh 20
