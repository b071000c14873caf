#!/usr/bin/env bash
# send-sweep-plants.sh [--build DIR] [NAME ...]: plants the faults each family's send sweep
# (`*EveryBoxAPersonSetsChangesWhatThePageSends*`) must catch in its default run: a value dropped
# from its record or written into another box's field. Each plant is in another family's builder,
# so it plants them all at once, builds the release console tools and the families' test programs
# once, runs each family's sweep, which must fail naming its plant's box, then puts the lines back
# and builds again. It needs a clean checkout of the planted files and both builds configured
# (scripts/test.sh's build/test, scripts/build-release.sh's build/release); it ends with 0 when
# every plant failed its sweep, 1 when one passed, naming it. `.ci/run` runs it after the tests.
# NAME picks plants (all by default):
#
#   gsm-pm-gains    GSM PM V5: the main and diversity gains swapped in the record
#   c2k-lna-band0   C2K RX V3: the LNA mode kept on band 0 only
#   tds-16qam-first TD-SCDMA DPCH TX: the 16QAM slot mask of the first cell only
#   lte-rfgain-p0m  LTE: the rfGainP0M line of the command builder dropped
#   wcdma-prach     WCDMA PRACH: maxRetrans dropped
#   nr-lpmhpm       NR forced RSRP: lpmHpmConf dropped
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/fails-with.sh
build=build/test
if [ "${1:-}" = "--help" ]; then
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 0
fi
if [ "${1:-}" = "--build" ]; then
    build=$2
    shift 2
fi
case "${1:-}" in -*) echo "send-sweep-plants.sh: unknown option $1" >&2; exit 2 ;; esac
# The sweeps' output, in a folder of this run's own.
logs=$(mktemp -d)

# name | file | sed expression that plants the fault | family test program | what the failure names
plants=(
    "gsm-pm-gains|plugins/gsm_radio_bench/Controller/CGsmCoreCmdBuilder.cpp|103s/paths.gain\[0\]/paths.gain[1]/;104s/paths.gain\[1\]/paths.gain[0]/|gsm|QuilCore_GSM_PmV5#0:gain"
    "c2k-lna-band0|plugins/c2k_radio_bench/Controller/CC2kCoreCmdBuilder.cpp|116s/= r.Position(C2kCmdRequest(1, \"lnaMode\"));/= cmd.band == 0 ? r.Position(C2kCmdRequest(1, \"lnaMode\")) : 0;/|c2k|lnaMode writes"
    "tds-16qam-first|plugins/tdscdma_radio_bench/Controller/CTdscdmaCoreCmdBuilder.cpp|203s/QStringLiteral(\"16QAM\"));/QStringLiteral(\"16QAM\")) \& 0x02;/|tdscdma|modulation[4]"
    "lte-rfgain-p0m|plugins/lte_radio_bench/Controller/CLteCoreCmdBuilderRssi.cpp|/LTE_REQ(3, \"rfGainP0M\")},/d|lte|rfGainP0M"
    "wcdma-prach|plugins/wcdma_radio_bench/Controller/CWcdmaCoreCmdBuilder.cpp|/record.maxRetrans = /d|wcdma|maxRetrans"
    "nr-lpmhpm|plugins/nr_radio_bench/Controller/CNrCoreCmdBuilder.cpp|/c.lpmHpm = static_cast/d|nr|lpmHpmConf"
)

# The plants' families: a family with two plants would judge one sweep for both.
chosen=()
for entry in "${plants[@]}"; do
    IFS='|' read -r name file expr family names <<< "$entry"
    if [ "$#" -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then
        continue
    fi
    if ! git diff --quiet -- "$file"; then
        echo "send-sweep-plants.sh: $file has changes of its own; the plant would meet them" >&2
        exit 2
    fi
    chosen+=("$entry")
done
if [ "${#chosen[@]}" -eq 0 ]; then
    echo "send-sweep-plants.sh: no plant is named $*" >&2
    exit 2
fi
families=$(for entry in "${chosen[@]}"; do IFS='|' read -r _ _ _ family _ <<< "$entry"; echo "$family"; done)
if [ "$(sort <<< "$families" | uniq -d)" != "" ]; then
    echo "send-sweep-plants.sh: two plants in one family: $(sort <<< "$families" | uniq -d | tr '\n' ' ')" >&2
    exit 2
fi

build_all() {
    cmake --build build/release --target quil_console_programs > /dev/null
    local targets=()
    for family in $families; do
        targets+=("quil_${family}_radio_bench_tests")
    done
    cmake --build "$build" --target "${targets[@]}" > /dev/null
}

planted=()
restore() {
    if [ "${#planted[@]}" -gt 0 ]; then
        git checkout -- "${planted[@]}"
        build_all
    fi
}
trap restore EXIT
failed=0
for entry in "${chosen[@]}"; do
    IFS='|' read -r name file expr family names <<< "$entry"
    sed -i "$expr" "$file"
    planted+=("$file")
    if git diff --quiet -- "$file"; then
        echo "send-sweep-plants.sh: the plant $name changed nothing in $file" >&2
        failed=1
        continue
    fi
    echo "== $name: $(git diff -U0 -- "$file" | grep '^[-+] ' | head -4 | tr '\n' ' ')"
done
build_all
for entry in "${chosen[@]}"; do
    IFS='|' read -r name file expr family names <<< "$entry"
    if ! fails_with 1 "$names" "$build/bin/quil_${family}_radio_bench_tests" \
        --gtest_filter='*EveryBoxAPersonSetsChangesWhatThePageSends*' > "$logs/$name.log" 2>&1; then
        echo "send-sweep-plants.sh: the sweep did not fail on $name as it must (its output: $logs/$name.log)" >&2
        failed=1
    else
        echo "   $name: the sweep fails: $(grep -m1 -F -- "$names" "$logs/$name.log" | cut -c1-300)"
    fi
done
exit "$failed"
