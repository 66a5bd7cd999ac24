#!/usr/bin/env bash
# Startup benchmark: time to the first frame on screen and memory a few seconds in, for the timer
# and for two bare Qt windows (one solid colour; one with a single label), under a private Xvfb
# with openbox, interleaved run by run. Then where the timer's own start-up time goes, step by
# step. Builds nothing.
#   bench/startup.sh [build-dir]        (default: build; RUNS and SETTLE_MS override 10 and 3000)
# With BEFORE=folder (holding an older tivoro-timer and timedone.wav), that build is interleaved
# with the others as "before".
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-10}
settle=${SETTLE_MS:-3000}

timer=$build/tivoro-timer
minimal=$build/bench/bench-minimal
text=$build/bench/bench-minimal-text
steps=$build/bench/bench-startsteps
probe=$build/bench/bench-firstframe
need "$timer" "$build/timedone.wav" "$minimal" "$text" "$steps"
order=(ours bare text)
if [ -n "${BEFORE:-}" ]; then
    need "$BEFORE/tivoro-timer" "$BEFORE/timedone.wav"
    order+=(before)
fi
[ -x "$probe" ] || { echo "missing $probe: it needs libX11's headers (libx11-dev)" >&2; exit 1; }
start_bench_display

# One run from a fresh folder each time, so no settings file exists and none is left behind.
measure() { # program [file to put beside it]
    local program=$1 wav=${2:-} folder status=0
    folder=$(mktemp -d "$work/run.XXXXXX") || return 1
    cp "$program" "$folder/" || return 1
    [ -z "$wav" ] || cp "$wav" "$folder/" || return 1
    "$probe" --settle-ms "$settle" -- "$folder/$(basename "$program")" || status=$?
    rm -rf "$folder"
    return "$status"
}
run_one() { # ours | bare | text
    case $1 in
    ours) measure "$timer" "$build/timedone.wav" ;;
    bare) measure "$minimal" ;;
    text) measure "$text" ;;
    before) measure "$BEFORE/tivoro-timer" "$BEFORE/timedone.wav" ;;
    esac
}

# A first round that is not counted warms the page cache.
for program in "${order[@]}"; do run_one "$program" >/dev/null || exit 1; done
echo "run  program   frame ms   RSS KiB   PSS KiB   USS KiB    same %"
for run in $(seq "$runs"); do
    # Each run starts with another program, so none always follows the same one.
    for i in "${!order[@]}"; do
        program=${order[$(((run + i) % ${#order[@]}))]}
        line=$(run_one "$program") || exit 1
        echo "$run $program $line" >>"$work/results"
        echo "$run $program $line" | awk '{ printf "%3s  %-8s", $1, $2
            for (i = 3; i <= NF; ++i) { split($i, kv, "="); printf " %9s", kv[2] }
            print "" }'
    done
done

values() { # program key, in run order
    awk -v program="$1" -v key="$2" '$2 == program { for (i = 3; i <= NF; ++i) {
        split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$work/results"
}
paired() { # key reference: ours / reference run by run
    paste <(values ours "$1") <(values "$2" "$1") | awk '{ print $1 / $2 }'
}

echo
echo "$runs runs, memory read ${settle} ms after start; Xvfb $DISPLAY 1280x800x24, openbox"
echo "bare: one solid colour; text: one label \"00:00\" in NanumGothic 11 px"
printf '%-13s %-5s %9s %9s %9s %3s\n' "" "" median min max n
for key in frame_ms rss_kib pss_kib uss_kib; do
    for program in "${order[@]}"; do
        read -r median min max n < <(values "$program" "$key" | stats)
        printf '%-13s %-5s %9.1f %9.1f %9.1f %3d\n' "$key" "$program" "$median" "$min" "$max" "$n"
    done
done

echo
echo "ours against each:   ratio of medians; paired (median of run-by-run ratios, min-max); goal"
ratio() { # label key reference goal
    local ours reference median min max n
    read -r ours _ < <(values ours "$2" | stats)
    read -r reference _ < <(values "$3" "$2" | stats)
    read -r median min max n < <(paired "$2" "$3" | stats)
    awk -v label="$1" -v a="$ours" -v b="$reference" -v m="$median" -v lo="$min" -v hi="$max" \
        -v goal="$4" 'BEGIN {
        r = a / b
        printf "%-24s %6.3fx   paired %6.3fx (%.3f-%.3f)", label, r, m, lo, hi
        if (goal == "-") print "   (no goal)"
        else printf "   <= %.2fx %s\n", goal, r <= goal ? "met" : "NOT met" }'
}
ratio "first frame vs text" frame_ms text 1.05
ratio "RSS vs text" rss_kib text 1.05
ratio "USS vs text" uss_kib text -
ratio "first frame vs bare" frame_ms bare 1.3
ratio "RSS vs bare" rss_kib bare 1.2
if [ -n "${BEFORE:-}" ]; then
    ratio "first frame vs before" frame_ms before -
    ratio "RSS vs before" rss_kib before -
fi

# Where the time goes inside the process, step by step, the text window's steps beside ours.
echo
echo "start-up steps inside the process, ms (median, min-max of $runs runs each, interleaved)"
for run in $(seq "$runs"); do
    for kind in ours text; do
        folder=$(mktemp -d "$work/steps.XXXXXX") || exit 1
        cp "$steps" "$build/timedone.wav" "$folder/" || exit 1
        "$folder/bench-startsteps" "$kind" >>"$work/steps" 2>>"$work/steps.log" || true
        rm -rf "$folder"
    done
done
awk '{ for (i = 2; i <= NF; ++i) { split($i, kv, "="); print $1, kv[1] } }' "$work/steps" \
    | awk '!seen[$0]++' | while read -r kind step; do
    read -r median min max n < <(awk -v kind="$kind" -v key="$step" '$1 == kind {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' \
        "$work/steps" | stats)
    printf '%-5s %-22s %7.2f  (%.2f-%.2f, n=%d)\n' "$kind" "$step" "$median" "$min" "$max" "$n"
done
