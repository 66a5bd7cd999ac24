#!/usr/bin/env bash
# Runs the alarm player's tests built with ThreadSanitizer beside a private sound server with a
# null sink, whose every new stream is logged: the tests stop and resume the server.
# Usage: sanitizer_test.sh <test binary> <alarm sound>
set -uo pipefail
binary=$1
sound=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../support/desktop.sh"

start_sound_server alarm
pactl subscribe >"$work/events" 2>/dev/null &
pids+=($!)
# Any report fails the run; the sanitizer ends it with 66.
export TSAN_OPTIONS="suppressions=$(dirname "$0")/tsan.supp exitcode=66 ${TSAN_OPTIONS:-}"
SOUND_SERVER_PID=$sound_server_pid SOUND_SERVER_EVENTS=$work/events ALARM_SOUND=$sound \
    "$binary"
