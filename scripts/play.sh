#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in ./play (the record file lives there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVOLEK_TESTS=OFF -DMARVOLEK_BENCH=OFF
cmake --build build -j "$(nproc)" --target marvolek
mkdir -p play
[ -e play/Marvolek.ini ] || cp data/Marvolek.ini play/Marvolek.ini
cd play && exec ../build/marvolek
