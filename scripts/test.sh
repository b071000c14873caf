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
# The tests that judge a window's longest stall run alone (label "serial"): they wait on the
# window far more than they compute. The optimised console programs build beside them at the
# lowest priority, on the processor time they leave, which leaves their figures as they are
# alone. One that finds its figure over the limit on a loaded machine skips, and then runs again
# once the build is done, alone. The README examples need those programs, so the other tests
# follow the build.
release_log=build/release-build.log
mkdir -p build
nice -n 19 bash scripts/build-release.sh -j "$cores" --target quil_console_programs >"$release_log" 2>&1 &
release=$!
failed=0
serial_log=build/test/serial-tests.log
(cd build/test && ctest --output-on-failure -L '^serial$' --timeout 300) | tee "$serial_log" || failed=1
if ! wait "$release"; then
  cat "$release_log"
  echo "the optimised console programs did not build" >&2
  exit 1
fi
cat "$release_log"
if grep -q '(Skipped)$' "$serial_log"; then
  (cd build/test && ctest --output-on-failure -L '^serial$' --timeout 300) || failed=1
fi
# A test that failed only by the leak checker's own crash at exit runs once more
# (scripts/rerun-leak-check-crashes.py); every other failure stands.
junit=$PWD/build/test/tests-junit.xml
if ! (cd build/test && ctest --output-on-failure -j "$((cores * 2))" -LE '^serial$' --timeout 300 --output-junit "$junit"); then
  python3 scripts/rerun-leak-check-crashes.py "$junit" build/test --timeout 300 || failed=1
fi
exit "$failed"
