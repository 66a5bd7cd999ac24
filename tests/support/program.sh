# Shared by the scripts that run the real program without an X server: sourced, never run.
# Puts a copy of the program in a folder of its own, $work/app, where its settings file will be,
# and ends the program started last ($pid) should the script stop early.
# The sourcing script sets: binary.
set -uo pipefail

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/app"
cp "$binary" "$work/app/tivoro-timer"
settings=$work/app/TivoroTimer.ini

within() { # tenths of a second, then a command that must come to succeed
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

catches_sigterm() { # the program's handler is in place once bit 15 of SigCgt is set
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
