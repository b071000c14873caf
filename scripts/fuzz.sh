#!/usr/bin/env bash
# Builds the fuzz targets as libFuzzer programs with clang (every library instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a given time over its seed
# corpus, several at once. Prints the coverage each target reached and fails when one of them
# found a crash, a leak, a time-out or ran out of memory.
#
#   bash scripts/fuzz.sh [seconds per target] [targets at once] [target ...]
#
# Defaults: 60 seconds, 4 targets at once, every target. New inputs go to
# build/fuzz/corpus/<target> (the seed folders in the source tree stay as they are), findings to
# build/fuzz/artifacts/<target>, the fuzzer's output to build/fuzz/logs/<target>.log. Every path
# handed to a target is absolute: a target may change its working folder. A target that manages
# fewer than 100 executions per second fails the run too (its seeds or its work are too large).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
jobs=${2:-4}
shift $(( $# > 2 ? 2 : $# ))

bash scripts/setup.sh
if ! command -v clang++ >/dev/null 2>&1 || ! dpkg-query -W -f='${Status}' libclang-rt-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: clang libclang-rt-dev"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends clang libclang-rt-dev
fi

build="$PWD/build/fuzz"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIL_FUZZ=ON -DQUIL_BUILD_TESTS=ON "${launcher[@]}" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz-targets/*.corpus; do
    targets+=("$(basename "$f" .corpus)")
  done
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

supp="$PWD/cmake/lsan-suppressions.txt"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

run_target() {
  local name=$1
  local corpus="$build/corpus/$name" artifacts="$build/artifacts/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$artifacts" "$build/logs"
  local seeds
  IFS=';' read -r -a seeds < "$build/fuzz-targets/$name.corpus"
  "$build/bin/$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" -close_fd_mask=1 >"$log" 2>&1 || true
}

echo "Fuzzing ${#targets[@]} target(s) for ${seconds} s each, ${jobs} at once"
running=0
for name in "${targets[@]}"; do
  rm -rf "$build/artifacts/$name"
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+).*/\1/p' <<<"$last")
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)
  speed=$(sed -nE 's/.* exec\/s: ([0-9]+).*/\1/p' <<<"$last")
  findings=$(find "$build/artifacts/$name" -type f | wc -l)
  verdict="no crash"
  if [ "$findings" -gt 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error:|^SUMMARY: ' "$log"; then
    verdict="FOUND A PROBLEM (see $log and $build/artifacts/$name)"
    status=1
  elif [ "${speed:-0}" -lt 100 ]; then
    verdict="TOO SLOW (under 100 executions per second, see $log)"
    status=1
  fi
  printf '%-24s cov %-6s ft %-7s corpus %-6s runs %-10s exec/s %-6s %s\n' "$name" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "${runs:-?}" "${speed:-?}" "$verdict"
done
exit $status
