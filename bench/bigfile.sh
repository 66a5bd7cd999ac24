#!/usr/bin/env bash
# A 100 MB settings file beside the program: "[Big]" and over 21 million lines "a=1", then a
# section written by hand. Per run, from the start to the strip on screen, the peak memory
# (VmHWM) once it shows, and from SIGTERM to the end; and whether the file kept every byte.
# Under a private Xvfb with openbox.
#   bench/bigfile.sh [build-dir]        (default: build; RUNS overrides 5)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-5}
need "$binary" "$sound"
place_timer "$work/app"
start_bench_display

{
    printf '[Big]\r\n'
    awk 'BEGIN { for (i = 0; i < 21000000; ++i) printf "a=1\r\n" }'
    printf '[Data]\r\nMainX=40\r\nMainY=60\r\n; by hand\r\n'
} >"$work/big.ini"
size=$(stat -c %s "$work/big.ini")
sum=$(md5sum <"$work/big.ini")
echo "settings file: $size bytes, $(wc -l <"$work/big.ini") lines"

: >"$work/shown" >"$work/peak" >"$work/ended"
kept=0
for run in $(seq "$runs"); do
    cp "$work/big.ini" "$settings"
    started=$(now)
    launch_timer
    if ! window=$(window_of "$timer_pid"); then
        echo "run $run: the strip did not appear"
        cat "$work/timer.log"
        exit 1
    fi
    echo "$(since "$(now)" "$started")" >>"$work/shown"
    awk '/^VmHWM/ { print $2 * 1024 }' "/proc/$timer_pid/status" >>"$work/peak"
    sent=$(now)
    kill -TERM "$timer_pid"
    while kill -0 "$timer_pid" 2>/dev/null; do sleep 0.01; done
    echo "$(since "$(now)" "$sent")" >>"$work/ended"
    wait "$timer_pid" 2>/dev/null
    [ "$(md5sum <"$settings")" = "$sum" ] && kept=$((kept + 1))
done

report() { # name, file, unit
    read -r median low high n < <(stats <"$2")
    echo "$1: median $median, range $low-$high $3, n=$n"
}
report "start to the strip shown" "$work/shown" s
report "peak memory (VmHWM)" "$work/peak" bytes
awk -v s="$size" '{ print $1 / s }' "$work/peak" >"$work/ratio"
report "peak memory / file size" "$work/ratio" ""
report "SIGTERM to the end" "$work/ended" s
echo "file kept byte for byte: $kept of $runs runs"
