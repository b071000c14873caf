#!/usr/bin/env bash
# Builds the optimised programs users run in build/release: clang, like the test build, so that
# the programs and the tests evaluate every expression alike. scripts/run-example.sh and
# scripts/test.sh both build them here; extra arguments go to the build (-j N).
set -euo pipefail
cd "$(dirname "$0")/.."
cache=build/release/CMakeCache.txt
# A release tree an earlier version configured with another compiler is configured anew.
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$cache"; then
  rm -f "$cache"
fi
cmake -S . -B build/release -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release -DQUIL_BUILD_TESTS=OFF
cmake --build build/release "$@"
