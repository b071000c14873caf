#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer + UndefinedBehaviorSanitizer, builds the
# optimised console programs as scripts/run-example.sh does, and runs every test; the README
# examples that name build/release run on the optimised programs. Both builds compile with clang (at -O0
# with the sanitizers in about half the time g++ takes), so what users run evaluates every
# expression as the tests saw it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQUIL_SANITIZE=ON -DQUIL_BUILD_TESTS=ON
# One compilation per core: the compilations use the processor all the time, and two more than
# there are cores (ninja's default) only made them share the caches. The tests get twice as many
# as there are cores: many of them wait on the programs and servers they start.
cores=$(nproc)
cmake --build build/test -j "$cores"
bash scripts/build-release.sh -j "$cores" --target quil_console_programs
cd build/test
ctest --output-on-failure -j "$((cores * 2))" --timeout 300
