#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a window. Extra arguments go to
# the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINDLEBAY_TESTS=OFF -DTINDLEBAY_BENCH=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/app/tindlebay "$@"
