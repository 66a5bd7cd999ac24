#!/usr/bin/env bash
# Ended by a signal while its settings file cannot be written, the program still ends at once:
# nobody is there to answer a box, so the error goes to standard error, and the file, or
# whatever stands in its place, is left as it was.
# Usage: unattended_end.sh <tivoro-timer binary>
binary=$1
source "$(dirname "$0")/../support/program.sh"

less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; } # a < b, as decimals
seconds_since() { awk -v a="$(now)" -v s="$1" 'BEGIN { printf "%.3f", a - s }'; }

# What stands at the settings file's place: its kind, mode and bytes, or where it leads.
state() {
    if [ -L "$settings" ]; then
        echo "link to $(readlink "$settings")"
    elif [ -f "$settings" ]; then
        stat -c '%F %a' "$settings"
        md5sum <"$settings"
    elif [ -e "$settings" ]; then
        stat -c '%F %a' "$settings"
    else
        echo none
    fi
}

# Each case: a name, a signal, then the command that makes the settings file unwritable. A case
# that ended, only late, is tried once more: a busy machine can stall any exit for a moment, but
# not twice in a row by the second or more that a box holding the exit would.
ended() {
    local late_before=${late_before:-}
    local name=$1 signal=$2
    shift 2
    rm -rf "$settings" "$work/elsewhere"
    "$@"
    local before
    before=$(state)
    (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        "$work/app/tivoro-timer" >"$work/out" 2>"$work/err") &
    pid=$!
    if ! within 100 catches_sigterm; then
        fail "$name: the program did not start"
        return
    fi
    local sent
    sent=$(now)
    kill "-$signal" "$pid"
    while kill -0 "$pid" 2>/dev/null && less "$(seconds_since "$sent")" 5; do
        sleep 0.02
    done
    local took
    took=$(seconds_since "$sent")
    if kill -0 "$pid" 2>/dev/null; then
        fail "$name: still running 5 s after SIG$signal"
        kill -KILL "$pid"
    fi
    wait "$pid" 2>/dev/null
    pid=
    if ! less "$took" 0.5; then
        if [ -z "$late_before" ] && less "$took" 5; then
            echo "$name: took $took s to end; once more"
            late_before=1 ended "$name" "$signal" "$@"
            return
        fi
        fail "$name: took $took s to end"
    fi
    local message="tivoro-timer: Unable to write to $settings."
    [ "$(grep -cxF "$message" "$work/err")" = 1 ] ||
        fail "$name: standard error does not hold \"$message\" once: $(cat "$work/err")"
    [ "$(state)" = "$before" ] || fail "$name: the settings file's place changed: $(state)"
    echo "checked: $name, SIG$signal: ended in $took s"
}

read_only() {
    printf '[Data]\r\nMainX=7\r\n' >"$settings"
    chmod "$1" "$settings"
}
ended "a read-only file" TERM read_only 444
ended "a file without any permission" INT read_only 000
ended "a pipe" HUP mkfifo "$settings"
ended "a folder" TERM mkdir "$settings"
ended "a link to itself" TERM ln -s TivoroTimer.ini "$settings"
ended "a link to /dev/zero" INT ln -s /dev/zero "$settings"
ended "a link to /dev/null" HUP ln -s /dev/null "$settings"
ended "a link into a folder that is not there" TERM ln -s "$work/elsewhere/TivoroTimer.ini" "$settings"
[ -e "$work/elsewhere" ] && fail "the missing folder was made"

echo "$failures failed"
[ "$failures" -eq 0 ]
