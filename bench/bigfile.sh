#!/usr/bin/env bash
# A 100 MB settings file beside the program: "[Big]" and 21 million lines "a=1", then a section
# written by hand. Per run, from the start to the strip on screen, the peak memory (VmHWM) once it
# shows, and from SIGTERM to the end; and whether the file kept every byte. Under a private Xvfb
# with openbox.
#   bench/bigfile.sh [build-dir]        (default: build; RUNS overrides 5)
# With BEFORE=folder (holding an older tivoro-timer), that build runs interleaved as "before".
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-5}
need "$binary" "$sound"
builds=(ours)
if [ -n "${BEFORE:-}" ]; then
    need "$BEFORE/tivoro-timer"
    builds+=(before)
fi
start_bench_display

{
    printf '[Big]\r\n'
    awk 'BEGIN { for (i = 0; i < 21000000; ++i) printf "a=1\r\n" }'
    printf '[Data]\r\nMainX=40\r\nMainY=60\r\n; by hand\r\n'
} >"$work/big.ini" || exit 1
size=$(stat -c %s "$work/big.ini")
sum=$(md5sum <"$work/big.ini")
echo "settings file: $size bytes, $(wc -l <"$work/big.ini") lines"

for build_name in "${builds[@]}"; do
    mkdir "$work/$build_name" || exit 1
    if [ "$build_name" = before ]; then cp "$BEFORE/tivoro-timer" "$work/$build_name/"; else
        cp "$binary" "$work/$build_name/"; fi || exit 1
    cp "$sound" "$work/$build_name/" || exit 1
    : >"$work/$build_name.shown" >"$work/$build_name.peak" >"$work/$build_name.ended"
    echo 0 >"$work/$build_name.kept"
done

one_run() { # build name
    local name=$1 started sent
    cp "$work/big.ini" "$work/$name/TivoroTimer.ini" || exit 1
    started=$(now)
    (cd / && QT_QPA_PLATFORM=xcb exec "$work/$name/tivoro-timer" >"$work/$name.log" 2>&1) &
    timer_pid=$!
    pids+=("$timer_pid")
    if ! window=$(window_of "$timer_pid" 2>/dev/null); then
        echo "$name: the strip did not appear"
        cat "$work/$name.log"
        exit 1
    fi
    echo "$(since "$(now)" "$started")" >>"$work/$name.shown"
    awk '/^VmHWM/ { print $2 * 1024 }' "/proc/$timer_pid/status" >>"$work/$name.peak"
    sent=$(now)
    kill -TERM "$timer_pid" || exit 1
    while kill -0 "$timer_pid" 2>/dev/null; do sleep 0.01; done
    echo "$(since "$(now)" "$sent")" >>"$work/$name.ended"
    wait "$timer_pid" 2>/dev/null || true
    if [ "$(md5sum <"$work/$name/TivoroTimer.ini")" = "$sum" ]; then
        echo $(($(cat "$work/$name.kept") + 1)) >"$work/$name.kept"
    fi
    echo "$name: shown $(tail -1 "$work/$name.shown") s, peak $(tail -1 "$work/$name.peak") bytes," \
        "ended $(tail -1 "$work/$name.ended") s"
}

for run in $(seq "$runs"); do
    # Each run starts with another build.
    for i in "${!builds[@]}"; do
        one_run "${builds[$(((i + run) % ${#builds[@]}))]}"
    done
done

report() { # name, file, unit
    local median low high n
    read -r median low high n < <(stats <"$2")
    echo "  $1: median $median, range $low-$high $3, n=$n"
}
for name in "${builds[@]}"; do
    echo "$name:"
    report "start to the strip shown" "$work/$name.shown" s
    report "peak memory (VmHWM)" "$work/$name.peak" bytes
    awk -v s="$size" '{ print $1 / s }' "$work/$name.peak" >"$work/$name.ratio"
    report "peak memory / file size" "$work/$name.ratio" ""
    report "SIGTERM to the end" "$work/$name.ended" s
    echo "  file kept byte for byte: $(cat "$work/$name.kept") of $runs runs"
done
