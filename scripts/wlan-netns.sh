#!/bin/sh
# wlan-netns.sh up|down: a network namespace with the fake access point (zvb-fakeap) for the
# WLAN library's telnet session. "up" makes the namespace, a veth pair (this side
# 169.254.223.1, the access point 169.254.223.2, link-local: never routed) and starts the fake
# on port 23 inside; "down" stops it and removes both again. Needs root and iproute2.
#
# Environment: ZVB_NETNS (namespace, default zvb-ap), ZVB_NETNS_IF (veth name stem, default
# zvbap), ZVB_FAKEAP (the program, default build/test/bin/zvb-fakeap), ZVB_AP_USER and
# ZVB_AP_PASSWORD (the log-in, default the shipped settings' tulep/tulep), ZVB_AP_LOG (the
# scripted kernel log, default platform/wlan/fakeap-kernel.txt), ZVB_NETNS_STATE (folder of the
# pid and the transcript, default /tmp/<namespace>), ZVB_AP_OPTIONS (more options of the fake,
# e.g. --not-permitted), ZVB_NETNS_NET (the third number of the addresses, default 223).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
ns=${ZVB_NETNS:-zvb-ap}
stem=${ZVB_NETNS_IF:-zvbap}
fake=${ZVB_FAKEAP:-$here/build/test/bin/zvb-fakeap}
state=${ZVB_NETNS_STATE:-/tmp/$ns}
net=${ZVB_NETNS_NET:-223}
host_ip=169.254.$net.1
ap_ip=169.254.$net.2

case "${1:-}" in
up)
    mkdir -p "$state"
    ip netns add "$ns"
    ip link add "${stem}0" type veth peer name "${stem}1"
    ip link set "${stem}1" netns "$ns"
    ip addr add "$host_ip/30" dev "${stem}0"
    ip link set "${stem}0" up
    ip netns exec "$ns" ip link set lo up
    ip netns exec "$ns" ip addr add "$ap_ip/30" dev "${stem}1"
    ip netns exec "$ns" ip link set "${stem}1" up
    : > "$state/fakeap.out"
    # shellcheck disable=SC2086
    ip netns exec "$ns" "$fake" --address "$ap_ip" --port 23 --user "${ZVB_AP_USER:-tulep}" \
        --password "${ZVB_AP_PASSWORD:-tulep}" --log "${ZVB_AP_LOG:-$here/platform/wlan/fakeap-kernel.txt}" \
        --transcript "$state/transcript.txt" ${ZVB_AP_OPTIONS:-} > "$state/fakeap.out" 2>&1 &
    echo $! > "$state/fakeap.pid"
    tries=0
    until grep -q '^listening' "$state/fakeap.out"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$(cat "$state/fakeap.pid")" 2>/dev/null; then
            echo "wlan-netns.sh: the fake access point did not start:" >&2
            cat "$state/fakeap.out" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "access point $ap_ip port 23 in namespace $ns (transcript $state/transcript.txt)"
    ;;
down)
    if [ -f "$state/fakeap.pid" ]; then
        kill "$(cat "$state/fakeap.pid")" 2>/dev/null || true
        rm -f "$state/fakeap.pid"
    fi
    ip link del "${stem}0" 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
    ;;
*)
    echo "usage: wlan-netns.sh up|down" >&2
    exit 2
    ;;
esac
