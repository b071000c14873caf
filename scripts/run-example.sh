#!/usr/bin/env bash
# Sets up, builds the optimised programs and runs the console program on an example
# setting file against the simulated target. With --launcher first, the console program is
# started through its launcher QuilConsoleTool, as a delivery folder starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=0
if [ "${1:-}" = "--launcher" ]; then
  launcher=1
  shift
fi
bash scripts/setup.sh
bash scripts/build-release.sh
example="${1:-examples/smartphone-usb.ini}"
state=$(mktemp -d)
export QUIL_SIM_STATE="${QUIL_SIM_STATE:-$state}"
if [ "$launcher" = 1 ]; then
  echo "Running QuilConsoleTool -i $example"
  build/release/QuilConsoleTool -i "$example"
else
  echo "Running QuilCLI -i $example"
  build/release/bin/QuilCLI -i "$example"
fi
