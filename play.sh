#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in servers on loopback and opens the game in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORY_BUILD_TESTS=OFF -DPELLORY_BUILD_BENCH=OFF >/dev/null
cmake --build build --target pellory $( [ -f standins/CMakeLists.txt ] && echo pellory-standin )
exec scripts/run-with-standin.sh build "$@"
