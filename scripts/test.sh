#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# every test. The test build compiles with clang: at -O0 with the sanitizers it compiles this
# code in about half the time g++ takes; the optimised run build stays with g++.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_BUILD_TESTS=ON
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" --timeout 300
