#!/bin/sh
# Runs the relayer's seeds (the command given) and fails when the run left shared-memory names
# behind: names that outlive their process are found again by a later one with the same pid.
set -u
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
ls /dev/shm | grep 'FUZZ_RELAY_' | sort > "$folder/before"
"$@" || exit 1
ls /dev/shm | grep 'FUZZ_RELAY_' | sort > "$folder/after"
left=$(comm -13 "$folder/before" "$folder/after")
if [ -n "$left" ]; then
  echo "the run left these names behind:"
  echo "$left"
  exit 1
fi
echo "no name left behind"
