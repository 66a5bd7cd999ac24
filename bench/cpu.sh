#!/usr/bin/env bash
# CPU benchmark: CPU time a minute and wakeups a second of the timer's strip at rest (just
# started, after Stop, after a time-up whose notice was closed) and while counting, next to bare
# Qt windows: one label and no timer (what a program at rest can cost), a precise 500 ms timer
# doing nothing, and the same timer repainting one small cell on every tick. All run side by side
# under one private Xvfb with openbox and are sampled over the same windows of time, so the
# machine's load falls on all of them alike. Builds nothing.
#   bench/cpu.sh [build-dir]        (default: build; RUNS and SECONDS_PER_RUN override 5 and 60)
# With BEFORE=folder (holding an older tivoro-timer and timedone.wav), that build's strip just
# started and counting runs beside them too.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-60}
label=$build/bench/bench-minimal-text
ticker=$build/bench/bench-ticker
repainter=$build/bench/bench-repainter
need "$build/tivoro-timer" "$build/timedone.wav" "$label" "$ticker" "$repainter"
[ -z "${BEFORE:-}" ] || need "$BEFORE/tivoro-timer" "$BEFORE/timedone.wav"
start_bench_display
start_sound_server

names=()
declare -A pid_of
watch() { # name pid
    names+=("$1")
    pid_of[$1]=$2
    window_of "$2" >/dev/null || { echo "no window for $1" >&2; exit 1; }
}
bare() { # name program
    "$2" >"$work/$1.log" 2>&1 &
    pids+=($!)
    watch "$1" $!
}

launch_timer idle 20 20
watch idle "$timer_pid"
launch_timer stopped 20 80
watch stopped "$timer_pid"
launch_timer closed 20 140
watch closed "$timer_pid"
launch_timer counting 20 200
watch counting "$timer_pid"
if [ -n "${BEFORE:-}" ]; then
    binary=$BEFORE/tivoro-timer sound=$BEFORE/timedone.wav launch_timer before-idle 20 260
    watch before-idle "$timer_pid"
    binary=$BEFORE/tivoro-timer sound=$BEFORE/timedone.wav launch_timer before-counting 20 320
    watch before-counting "$timer_pid"
fi
bare label "$label"
bare ticker "$ticker"
bare repainter "$repainter"
sleep 0.5

# "30분", then "타이머 시작": long enough for every run.
start_30_minutes() { # name y
    open_time_dialog "${pid_of[$1]}" 20 "$2" || exit 1
    press_in_dialog 152 216
    press_in_dialog 216 408
}
start_30_minutes counting 200
[ -z "${BEFORE:-}" ] || start_30_minutes before-counting 320
start_30_minutes stopped 80
xdotool mousemove 138 103 click 1 # "Stop"

# "+5초", then "타이머 시작"; at zero, "확인" on the notice.
open_time_dialog "${pid_of[closed]}" 20 140 || exit 1
press_in_dialog 148 360
press_in_dialog 216 408
notice=$(window_of "${pid_of[closed]}" "메시지 창") || { echo "no notice" >&2; exit 1; }
sleep 0.5 # the slide
read -r notice_x notice_y _ < <(client "$notice")
xdotool mousemove $((notice_x + 259)) $((notice_y + 27)) click 1
sleep 0.5
if xdotool search --onlyvisible --pid "${pid_of[closed]}" --name . 2>/dev/null \
    | while read -r id; do xprop -id "$id" _NET_WM_NAME; done | grep -q "메시지 창"; then
    echo "the notice did not close" >&2
    exit 1
fi

sleep 2 # the dialogs' closing and the first redraws settle
before=$(strip_time 20 200)

printf 'run'
for name in "${names[@]}"; do printf ' %17s' "$name"; done
printf '\n   '
for name in "${names[@]}"; do printf ' %8s %8s' ms/min wakeup/s; done
echo
declare -A ns0 sw0
for run in $(seq "$runs"); do
    for name in "${names[@]}"; do read -r "ns0[$name]" "sw0[$name]" < <(schedstat "${pid_of[$name]}"); done
    sleep "$seconds"
    printf '%3d' "$run"
    line=
    for name in "${names[@]}"; do
        read -r ns sw < <(schedstat "${pid_of[$name]}")
        read -r ms wakeups < <(awk -v n=$((ns - ns0[$name])) -v w=$((sw - sw0[$name])) -v s="$seconds" \
            'BEGIN { printf "%.3f %.3f\n", n / 1e6 * 60 / s, w / s }')
        printf ' %8.1f %8.2f' "$ms" "$wakeups"
        line+=" ${name}_ms=$ms ${name}_wakeups=$wakeups"
    done
    echo
    echo "$line" >>"$work/results"
done
after=$(strip_time 20 200)
echo
echo "the counting strip showed $before at the first sample and $after at the last"
seconds_of() { [[ $1 =~ ^([0-9][0-9]).([0-9][0-9])$ ]] && echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]})); }
if [ "$after" != unread ]; then
    counted=$(($(seconds_of "$before" || echo 0) - $(seconds_of "$after" || echo 0)))
    [ "$counted" -ge $((runs * seconds * 9 / 10)) ] \
        || echo "WARNING: it counted $counted s down in about $((runs * seconds)) s"
fi

echo
echo "$runs runs of $seconds s each, all sampled over the same windows; Xvfb $DISPLAY, openbox"
echo "CPU time from /proc/PID/task/*/schedstat; wakeups are voluntary context switches, all threads"
printf '%-26s %8s %8s %8s %3s\n' "" median min max n
summary() { # label key
    read -r median min max n < <(field "$work/results" "$2" | stats)
    printf '%-26s %8.2f %8.2f %8.2f %3d\n' "$1" "$median" "$min" "$max" "$n"
}
for name in "${names[@]}"; do
    summary "$name ms/min" "${name}_ms"
    summary "$name wakeups/s" "${name}_wakeups"
done
# Paired window by window: each run's difference or ratio, then their median and range.
pair() { # label a b op
    awk -v a="$2" -v b="$3" -v op="$4" '{
        for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        print op == "-" ? v[a] - v[b] : v[a] / v[b] }' "$work/results" | stats \
        | { read -r median min max n; printf '%-26s %8.2f %8.2f %8.2f %3d\n' "$1" "$median" "$min" "$max" "$n"; }
}
echo
for name in idle stopped closed; do pair "$name - label, ms/min" "${name}_ms" label_ms -; done
pair "counting / ticker" counting_ms ticker_ms /
pair "counting / repainter" counting_ms repainter_ms /
[ -z "${BEFORE:-}" ] || pair "counting / before" counting_ms before-counting_ms /

echo
goal() { # text condition
    echo "goal: $1: $(awk "BEGIN { print ($2) ? \"met\" : \"NOT met\" }")"
}
median_of() { field "$work/results" "$1" | stats | cut -d' ' -f1; }
for name in idle stopped closed; do
    wakeups=$(median_of "${name}_wakeups")
    extra=$(awk -v a="${name}_ms" -v b=label_ms '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        print v[a] - v[b] }' "$work/results" | stats | cut -d' ' -f1)
    goal "$name at rest, at most 0.1 wakeups/s ($wakeups) and the label's CPU + 3 ms/min (+$extra)" \
        "$wakeups <= 0.1 && $extra <= 3"
done
ratio=$(awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } print v["counting_ms"] / v["ticker_ms"] }' \
    "$work/results" | stats | cut -d' ' -f1)
wakeups=$(median_of counting_wakeups)
goal "counting, at most 1.5x the bare ticker (${ratio}x) and 2.5 wakeups/s ($wakeups)" \
    "$ratio <= 1.5 && $wakeups <= 2.5"
