#!/usr/bin/env bash
# Startup benchmark: time to the first frame on screen and memory a few seconds in, for the timer
# and for a bare Qt window, under a private Xvfb with openbox. Builds nothing.
#   bench/startup.sh [build-dir]        (default: build; RUNS and SETTLE_MS override 10 and 3000)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${1:-build}
[ -d "$build" ] || build=$root/$build
build=$(cd "$build" && pwd)
runs=${RUNS:-10}
settle=${SETTLE_MS:-3000}

timer=$build/tivoro-timer
minimal=$build/bench/bench-minimal
probe=$build/bench/bench-firstframe
for file in "$timer" "$build/timedone.wav" "$minimal"; do
    [ -e "$file" ] || { echo "missing $file: build the project first" >&2; exit 1; }
done
[ -x "$probe" ] || { echo "missing $probe: it needs libX11's headers (libx11-dev)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
wm_pid=
finish() {
    [ -z "$wm_pid" ] || { kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; }
    [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q . "$work/display" 2>/dev/null && break
    sleep 0.1
done
grep -q . "$work/display" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# Openbox runs its start-up command once it manages windows; a window mapped earlier is lost.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "openbox did not start" >&2; exit 1; }

# One run from a fresh folder each time, so no settings file exists and none is left behind.
measure() {
    local program=$1 wav=${2:-} folder
    folder=$(mktemp -d "$work/run.XXXXXX")
    cp "$program" "$folder/"
    [ -z "$wav" ] || cp "$wav" "$folder/"
    local status=0
    "$probe" --settle-ms "$settle" -- "$folder/$(basename "$program")" || status=$?
    rm -rf "$folder"
    return "$status"
}

# A first pair that is not counted warms the page cache.
measure "$timer" "$build/timedone.wav" >/dev/null
measure "$minimal" >/dev/null
echo "run  program   frame ms   RSS KiB   PSS KiB   USS KiB    same %"
for run in $(seq "$runs"); do
    for program in ours minimal; do
        if [ "$program" = ours ]; then
            line=$(measure "$timer" "$build/timedone.wav")
        else
            line=$(measure "$minimal")
        fi
        echo "$program $line" >>"$work/results"
        echo "$run $program $line" | awk '{ printf "%3s  %-8s", $1, $2
            for (i = 3; i <= NF; ++i) { split($i, kv, "="); printf " %9s", kv[2] }
            print "" }'
    done
done

median() { # program field
    awk -v program="$1" -v field="$2" '$1 == program {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == field) print kv[2] } }' \
        "$work/results" | sort -g | awk '{ v[NR] = $1 } END {
            if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "median of $runs runs, memory read ${settle} ms after start; Xvfb $DISPLAY 1280x800x24, openbox"
printf '%-18s %9s %9s %8s %8s\n' "" ours minimal ratio goal
row() { # label field scale goal
    local ours minimal
    ours=$(median ours "$2")
    minimal=$(median minimal "$2")
    awk -v label="$1" -v a="$ours" -v b="$minimal" -v scale="$3" -v goal="$4" 'BEGIN {
        ratio = a / b
        printf "%-18s %9.1f %9.1f %7.3fx  <= %.1fx  %s\n", label, a / scale, b / scale, ratio, goal,
            ratio <= goal ? "met" : "NOT met" }'
}
row "first frame ms" frame_ms 1 1.3
row "RSS MiB" rss_kib 1024 1.2
row "PSS MiB" pss_kib 1024 1.2
row "USS MiB (private)" uss_kib 1024 1.2
