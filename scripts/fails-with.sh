# fails_with CODE TEXT COMMAND [ARG...]: runs the command and passes only when it ends with exit
# code CODE and prints TEXT (on stdout or stderr); otherwise it says what differed and fails.
# A README block that shows a command failing sources this file first:
#
#     . scripts/fails-with.sh
#     fails_with 2 "Error: Connect target failed" env QUIL_SIM_FAULTS=QuilConn_Connect=5 QuilCLI -i ...
fails_with() {
    if [ "$#" -lt 3 ]; then
        echo "usage: fails_with CODE TEXT COMMAND [ARG...]" >&2
        return 2
    fi
    local code="$1" text="$2" status=0 out
    shift 2
    out=$("$@" 2>&1) || status=$?
    printf '%s\n' "$out"
    if [ "$status" != "$code" ]; then
        printf 'fails_with: %s ended with exit code %s, not the documented %s\n' "$1" "$status" "$code" >&2
        return 1
    fi
    case "$out" in *"$text"*) return 0 ;; esac
    printf 'fails_with: %s did not print the documented "%s"\n' "$1" "$text" >&2
    return 1
}
