#!/usr/bin/env bash
# A flood of termination signals, as a desktop that ends in a hurry may send: every run must end
# soon and keep its settings.
# Usage: signal_flood.sh <tivoro-timer binary> [runs] [signals per run]
binary=$1
runs=${2:-20}
signals=${3:-20000}
source "$(dirname "$0")/../support/program.sh"

# Comment lines that make each save take a while, as a slow disk would: the signals keep coming
# while the program saves and ends.
padding=$(printf '; %0100d\r\n' $(seq 50000))
failures=0
for run in $(seq "$runs"); do
    printf '%s[Data]\r\nMainX=300\r\nMainY=200\r\n' "$padding" >"$settings"
    QT_QPA_PLATFORM=offscreen "$work/app/tivoro-timer" >"$work/log" 2>&1 &
    pid=$!
    if ! within 50 catches_sigterm; then
        echo "run $run: the program did not start"
        cat "$work/log"
        exit 1
    fi

    for ((i = 0; i < signals; i++)); do
        kill -TERM "$pid" 2>/dev/null || break
    done
    if ! within 20 exited "$pid"; then
        echo "run $run: still running 2 s after $i signals"
        kill -KILL "$pid"
        failures=$((failures + 1))
    elif ! grep -q $'^ShowMsgWindow=1\r$' "$settings" || ! grep -q $'^MainX=300\r$' "$settings"; then
        echo "run $run: the settings were not saved"
        failures=$((failures + 1))
    fi
    wait "$pid" 2>/dev/null
    pid=
done
echo "$((runs - failures)) of $runs runs ended with the settings saved"
[ "$failures" -eq 0 ]
