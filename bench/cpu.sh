#!/usr/bin/env bash
# CPU benchmark: CPU time a minute and wakeups a second of the timer's strip with no countdown and
# while counting, next to a bare Qt program with the same precise 500 ms timer doing nothing and
# the same program repainting one small cell on every tick. All four run side by side under one private Xvfb with openbox and are sampled over the same
# windows of time, so the machine's load falls on all of them alike. Builds nothing.
#   bench/cpu.sh [build-dir]        (default: build; RUNS and SECONDS_PER_RUN override 5 and 60)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-5}
seconds=${SECONDS_PER_RUN:-60}
ticker=$build/bench/bench-ticker
repainter=$build/bench/bench-repainter
readtime=$build/tests/tivoro-readtime
need "$build/tivoro-timer" "$build/timedone.wav" "$ticker" "$repainter"
start_display

launch_timer idle 200 200
idle=$started
launch_timer counting 200 300
counting=$started
"$ticker" >"$work/ticker.log" 2>&1 &
bare=$!
pids+=("$bare")
"$repainter" >"$work/repainter.log" 2>&1 &
cell=$!
pids+=("$cell")
for pid in "$idle" "$counting" "$bare" "$cell"; do
    window_of "$pid" >/dev/null || { echo "a window did not appear" >&2; exit 1; }
done
sleep 0.5

# "30분" then "타이머 시작": long enough for every run.
open_time_dialog "$counting" 200 300
press 152 216
press 216 408

strip_time() { # x y: the strip's digits as a person sees them, when the reader is built
    [ -x "$readtime" ] || { echo "unread"; return; }
    import -window root -crop "174x35+$1+$2" +repage "$work/strip.png" 2>/dev/null
    "$readtime" "$work/strip.png" | sed "s/^display=\(.....\) label=.*/\1/"
}
sleep 2 # the dialog's closing and the first redraws settle
before=$(strip_time 200 300)

echo "run   ours idle           ours counting       bare ticker         bare repainter"
echo "      ms/min  wakeups/s   ms/min  wakeups/s   ms/min  wakeups/s   ms/min  wakeups/s"
for run in $(seq "$runs"); do
    read -r idle_ns idle_runs < <(schedstat "$idle")
    read -r counting_ns counting_runs < <(schedstat "$counting")
    read -r bare_ns bare_runs < <(schedstat "$bare")
    read -r cell_ns cell_runs < <(schedstat "$cell")
    sleep "$seconds"
    read -r idle_ns2 idle_runs2 < <(schedstat "$idle")
    read -r counting_ns2 counting_runs2 < <(schedstat "$counting")
    read -r bare_ns2 bare_runs2 < <(schedstat "$bare")
    read -r cell_ns2 cell_runs2 < <(schedstat "$cell")
    awk -v s="$seconds" -v run="$run" \
        -v a="$((idle_ns2 - idle_ns))" -v b="$((idle_runs2 - idle_runs))" \
        -v c="$((counting_ns2 - counting_ns))" -v d="$((counting_runs2 - counting_runs))" \
        -v e="$((bare_ns2 - bare_ns))" -v f="$((bare_runs2 - bare_runs))" \
        -v g="$((cell_ns2 - cell_ns))" -v h="$((cell_runs2 - cell_runs))" 'BEGIN {
        printf "%3d  %7.1f  %9.2f  %7.1f  %9.2f  %7.1f  %9.2f  %7.1f  %9.2f\n", run,
            a / 1e6 * 60 / s, b / s, c / 1e6 * 60 / s, d / s, e / 1e6 * 60 / s, f / s,
            g / 1e6 * 60 / s, h / s
        printf "idle_ms=%.3f idle_wakeups=%.3f counting_ms=%.3f counting_wakeups=%.3f", \
            a / 1e6 * 60 / s, b / s, c / 1e6 * 60 / s, d / s > "/dev/stderr"
        printf " bare_ms=%.3f bare_wakeups=%.3f idle_ratio=%.4f counting_ratio=%.4f", \
            e / 1e6 * 60 / s, f / s, a / e, c / e > "/dev/stderr"
        printf " cell_ms=%.3f cell_wakeups=%.3f cell_ratio=%.4f counting_cell_ratio=%.4f\n", \
            g / 1e6 * 60 / s, h / s, g / e, c / g > "/dev/stderr" }' 2>>"$work/results"
done
after=$(strip_time 200 300)
echo
echo "the counting strip showed $before at the first sample and $after at the last"
seconds_of() { [[ $1 =~ ^([0-9][0-9]).([0-9][0-9])$ ]] && echo $((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]})); }
if [ "$after" != unread ]; then
    counted=$(($(seconds_of "$before" || echo 0) - $(seconds_of "$after" || echo 0)))
    [ "$counted" -ge $((runs * seconds * 9 / 10)) ] \
        || echo "WARNING: it counted $counted s down in about $((runs * seconds)) s"
fi

echo
echo "$runs runs of $seconds s each, all four sampled over the same windows; Xvfb $DISPLAY, openbox"
echo "CPU time from /proc/PID/task/*/schedstat; wakeups are voluntary context switches, all threads"
printf '%-26s %8s %8s %8s %3s\n' "" median min max n
line() { # label key
    read -r median min max n < <(field "$work/results" "$2" | stats)
    printf '%-26s %8.2f %8.2f %8.2f %3d\n' "$1" "$median" "$min" "$max" "$n"
}
line "idle ms/min" idle_ms
line "idle wakeups/s" idle_wakeups
line "counting ms/min" counting_ms
line "counting wakeups/s" counting_wakeups
line "bare ticker ms/min" bare_ms
line "bare ticker wakeups/s" bare_wakeups
line "bare repainter ms/min" cell_ms
line "bare repainter wakeups/s" cell_wakeups
line "idle / bare (paired)" idle_ratio
line "counting / bare (paired)" counting_ratio
line "repainter / bare (paired)" cell_ratio
line "counting / repainter" counting_cell_ratio
read -r ratio _ < <(field "$work/results" counting_ratio | stats)
read -r wakeups _ < <(field "$work/results" counting_wakeups | stats)
awk -v r="$ratio" -v w="$wakeups" 'BEGIN {
    printf "goal while counting: at most 1.5x the bare ticker (%.2fx, %s) and at most 2.5 wakeups/s (%.2f, %s)\n",
        r, r <= 1.5 ? "met" : "NOT met", w, w <= 2.5 ? "met" : "NOT met" }'
