#!/usr/bin/env bash
# Runs the alarm player's tests built with ThreadSanitizer beside a private sound server with a
# null sink, whose every new stream is logged: the tests stop and resume the server.
# Usage: sanitizer_test.sh <test binary> <alarm sound>
tests=$1
sound=$2
source "$(dirname "$0")/../support/program.sh"

start_sound_server alarm
pactl subscribe >"$work/events" 2>/dev/null &
pids+=($!)
# Any report fails the run; the sanitizer ends it with 66.
export TSAN_OPTIONS="suppressions=$(dirname "$0")/tsan.supp exitcode=66 ${TSAN_OPTIONS:-}"
SOUND_SERVER_PID=$sound_server_pid SOUND_SERVER_EVENTS=$work/events ALARM_SOUND=$sound \
    "$tests"
