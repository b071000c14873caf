#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer and runs
# every test. The test build compiles with clang: at -O0 with the sanitizers it compiles this
# code in about half the time g++ takes; the optimised run build stays with g++.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_BUILD_TESTS=ON
# One compilation per core: the compilations use the processor all the time, and two more than
# there are cores (ninja's default) only made them share the caches. The tests get twice as many
# as there are cores: many of them wait on the programs and servers they start.
cores=$(nproc)
cmake --build build/test -j "$cores"
cd build/test
ctest --output-on-failure -j "$((cores * 2))" --timeout 300
