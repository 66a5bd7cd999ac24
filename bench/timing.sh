#!/usr/bin/env bash
# Timing benchmark: a 10-second countdown started as a user would (the strip's menu, "+10초",
# "타이머 시작"), timed from the click on "타이머 시작" to the mapping of the time-up notice, under
# a private Xvfb with openbox. Three conditions, interleaved run by run: normal; both cores busy
# (a load started before the click and ended after the notice); the program stopped with SIGSTOP
# for 5 s in the middle of the countdown and then continued. Builds nothing.
#   bench/timing.sh [build-dir]        (default: build; RUNS overrides 10)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-10}
seconds=10
probe=$build/bench/bench-timeup
need "$build/tivoro-timer" "$build/timedone.wav"
[ -x "$probe" ] || { echo "missing $probe: it needs libXtst's headers (libxtst-dev)" >&2; exit 1; }
start_bench_display

load=()
end_load() {
    local pid
    for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
    load=()
}

one_run() { # normal | busy | stall; prints the seconds from the click to the notice
    local condition=$1 timer stall= result status=0
    launch_timer "run-$condition" 200 100
    timer=$timer_pid
    window_of "$timer" >/dev/null || { echo "the strip did not appear" >&2; return 1; }
    sleep 0.3
    open_time_dialog "$timer" 200 100 || return 1
    press_in_dialog 244 360 # "+10초"
    if [ "$condition" = busy ]; then
        for _ in 1 2; do
            (while :; do :; done) &
            load+=($!)
        done
    fi
    if [ "$condition" = stall ]; then
        (sleep $((seconds / 2 - 3)).5 && kill -STOP "$timer" && sleep 5 && kill -CONT "$timer") &
        stall=$!
    fi
    result=$("$probe" --click $((dialog_x + 216)),$((dialog_y + 408)) --title "메시지 창" \
        --timeout-ms 30000) || status=$?
    [ -z "$stall" ] || wait "$stall"
    end_load
    kill "$timer" 2>/dev/null || true
    wait "$timer" 2>/dev/null || true
    [ "$status" -eq 0 ] || return "$status"
    echo "${result#seconds=}"
}

echo "run  condition   click to notice, s"
order=(normal busy stall)
for run in $(seq "$runs"); do
    for i in 0 1 2; do
        condition=${order[$(((run + i) % 3))]}
        if time=$(one_run "$condition"); then
            echo "$condition $time" >>"$work/results"
            printf '%3d  %-9s %8.3f\n' "$run" "$condition" "$time"
        else
            echo "$condition failed" >>"$work/results"
            printf '%3d  %-9s   failed\n' "$run" "$condition"
        fi
    done
done

echo
echo "$runs runs of a ${seconds} s countdown each; Xvfb $DISPLAY, openbox; window: more than" \
    "$(awk -v n="$seconds" 'BEGIN { print n - 0.5 }') s and at most $seconds s"
printf '%-9s %8s %8s %8s %3s   %s\n' "" median min max n goal
for condition in normal busy stall; do
    awk -v c="$condition" '$1 == c && $2 != "failed" { print $2 }' "$work/results" >"$work/one"
    read -r median min max n < <(stats <"$work/one")
    failed=$(awk -v c="$condition" '$1 == c && $2 == "failed"' "$work/results" | wc -l)
    if [ "$condition" = stall ]; then
        low=0 high=$(awk -v n="$seconds" 'BEGIN { print n + 0.5 }') goal="every one at most N + 0.5 s"
    else
        low=$(awk -v n="$seconds" 'BEGIN { print n - 0.5 }') high=$(awk -v n="$seconds" 'BEGIN { print n + 0.05 }')
        goal="every one in (N - 0.5 s, N + 0.05 s]"
    fi
    outside=$(awk -v lo="$low" -v hi="$high" '$1 <= lo || $1 > hi' "$work/one" | wc -l)
    verdict=$([ "$outside" -eq 0 ] && [ "$failed" -eq 0 ] && echo met || echo "NOT met")
    printf '%-9s %8.3f %8.3f %8.3f %3d   %s: %s (%d outside, %d failed)\n' "$condition" "$median" \
        "$min" "$max" "$n" "$goal" "$verdict" "$outside" "$failed"
done
