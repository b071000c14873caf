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
# pid and the transcript, default /run/<namespace>), ZVB_AP_OPTIONS (more options of the fake,
# e.g. --not-permitted), ZVB_NETNS_NET (the third number of the addresses, default 223).
#
# The state folder is this user's alone: "up" makes it (mode 0700) and refuses one that is there
# and is not a folder of this user's that nobody else may enter, or one below a folder another
# user may change (who could put a link in its place between the check and the files made
# there), so no other user can plant the files written there or the pid that "down" ends. "down" ends the recorded process only when it
# is still the one "up" started (same pid, same start time).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
ns=${ZVB_NETNS:-zvb-ap}
stem=${ZVB_NETNS_IF:-zvbap}
fake=${ZVB_FAKEAP:-$here/build/test/bin/zvb-fakeap}
state=${ZVB_NETNS_STATE:-/run/$ns}
net=${ZVB_NETNS_NET:-223}
host_ip=169.254.$net.1
ap_ip=169.254.$net.2

# Why a folder above the state folder lets another user rename or replace what it holds (after
# the checks below, with a link of that user's choosing), or nothing: each is this user's or
# root's, and one others may write into is sticky (as /tmp), where only an entry's owner moves it.
above_refusal() {
    owner=$(stat -c %u "$1") || { echo "it cannot be looked at"; return; }
    if [ "$owner" != 0 ] && [ "$owner" != "$(id -u)" ]; then
        echo "it belongs to another user (uid $owner)"
    elif [ ! -L "$1" ] && [ $(($(stat -c %#a "$1") & 022)) -ne 0 ] && [ $(($(stat -c %#a "$1") & 01000)) -eq 0 ]; then
        echo "others may write into it and it is not sticky"
    fi
}

# The folders above the state folder, as named and as they lead (a link among them is followed
# to where it leads, whose folders are checked too); the first one refused, or nothing.
folders_above_refusal() {
    case "$state" in /*) named=$state ;; *) named=$(pwd)/$state ;; esac
    for start in "$(dirname "$named")" "$(realpath -e "$(dirname "$named")" 2>/dev/null || echo /)"; do
        at=$start
        while :; do
            why=$(above_refusal "$at")
            if [ -n "$why" ]; then
                echo "the folder $at above it is refused: $why"
                return
            fi
            [ "$at" = / ] && break
            at=$(dirname "$at")
        done
    done
}

# Why the state folder is not this user's own, or nothing when it is.
state_refusal() {
    above=$(folders_above_refusal)
    if [ -n "$above" ]; then
        echo "$above"
    elif [ -L "$state" ]; then
        echo "it is a link"
    elif [ ! -d "$state" ]; then
        echo "it is not a folder"
    elif [ "$(stat -c %u "$state")" != "$(id -u)" ]; then
        echo "it belongs to another user (uid $(stat -c %u "$state"))"
    elif [ $(($(stat -c %#a "$state") & 077)) -ne 0 ]; then
        echo "others may enter it (mode $(stat -c %a "$state"))"
    fi
}

check_state() {
    why=$(state_refusal)
    if [ -n "$why" ]; then
        echo "wlan-netns.sh: the state folder $state is refused: $why" >&2
        exit 1
    fi
}

# The start time of a process (field 22 of its stat line, after the parenthesised name).
start_time() {
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f20
}

case "${1:-}" in
up)
    if [ -e "$state" ] || [ -L "$state" ]; then
        check_state
    else
        mkdir -m 0700 "$state" || { echo "wlan-netns.sh: the state folder $state cannot be made" >&2; exit 1; }
        check_state
    fi
    # Fresh outputs, made here and never through a link that stands in their place.
    rm -f "$state/fakeap.out" "$state/fakeap.pid"
    (set -C && : > "$state/fakeap.out")
    ip netns add "$ns"
    ip link add "${stem}0" type veth peer name "${stem}1"
    ip link set "${stem}1" netns "$ns"
    ip addr add "$host_ip/30" dev "${stem}0"
    ip link set "${stem}0" up
    ip netns exec "$ns" ip link set lo up
    ip netns exec "$ns" ip addr add "$ap_ip/30" dev "${stem}1"
    ip netns exec "$ns" ip link set "${stem}1" up
    # The password goes in the fake's environment, which only its user can read, not on its
    # command line, which every user can.
    # shellcheck disable=SC2086
    ZVB_AP_PASSWORD=${ZVB_AP_PASSWORD:-tulep} ip netns exec "$ns" "$fake" --address "$ap_ip" --port 23 \
        --user "${ZVB_AP_USER:-tulep}" --log "${ZVB_AP_LOG:-$here/platform/wlan/fakeap-kernel.txt}" \
        --transcript "$state/transcript.txt" ${ZVB_AP_OPTIONS:-} >> "$state/fakeap.out" 2>&1 &
    pid=$!
    (set -C && echo "$pid $(start_time "$pid")" > "$state/fakeap.pid")
    tries=0
    until grep -q '^listening' "$state/fakeap.out"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "wlan-netns.sh: the fake access point did not start:" >&2
            cat "$state/fakeap.out" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "access point $ap_ip port 23 in namespace $ns (transcript $state/transcript.txt)"
    ;;
down)
    if [ -e "$state" ] || [ -L "$state" ]; then
        check_state
        if [ -f "$state/fakeap.pid" ] && [ ! -L "$state/fakeap.pid" ]; then
            read -r pid started < "$state/fakeap.pid" || true
            case "${pid:-}" in
            '' | *[!0-9]*) echo "wlan-netns.sh: $state/fakeap.pid names no process" >&2 ;;
            *)
                now=$(start_time "$pid")
                if [ -z "$now" ]; then
                    :  # it has ended already
                elif [ "$now" = "${started:-}" ]; then
                    kill "$pid" 2>/dev/null || true
                else
                    echo "wlan-netns.sh: process $pid is not the fake access point that was started (it started at $now, not ${started:-?}): left alone" >&2
                fi
                ;;
            esac
            rm -f "$state/fakeap.pid"
        fi
    fi
    ip link del "${stem}0" 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
    ;;
*)
    echo "usage: wlan-netns.sh up|down" >&2
    exit 2
    ;;
esac
