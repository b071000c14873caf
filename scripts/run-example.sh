#!/usr/bin/env bash
# Sets up, builds the optimised programs and runs the console program on an example
# setting file against the simulated target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIL_BUILD_TESTS=OFF
cmake --build build/release
example="${1:-examples/smartphone-usb.ini}"
state=$(mktemp -d)
export QUIL_SIM_STATE="${QUIL_SIM_STATE:-$state}"
echo "Running QuilCLI -i $example"
build/release/bin/QuilCLI -i "$example"
