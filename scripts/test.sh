#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_BUILD_TESTS=ON
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 300
