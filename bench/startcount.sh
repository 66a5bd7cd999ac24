#!/usr/bin/env bash
# Instructions from exec to the first frame, the timer's against a bare window with one label
# (bench-minimal-text), under callgrind: no load on the machine changes them, so small steps in the
# start show. The counts are dumped as the first picture is flushed to the X server, and the
# program is then ended. Interleaved, each from a fresh folder, so the timer finds no settings
# file. Builds nothing.
#   bench/startcount.sh [build-dir]     (default: build; RUNS overrides 3)
# With KEEP=folder the dumps are kept there, for callgrind_annotate --inclusive=yes. With
# BEFORE=folder (holding an older tivoro-timer and timedone.wav), that build is interleaved too.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
runs=${RUNS:-3}
text=$build/bench/bench-minimal-text
need "$binary" "$sound" "$text"
order=(ours text)
if [ -n "${BEFORE:-}" ]; then
    need "$BEFORE/tivoro-timer" "$BEFORE/timedone.wav"
    order+=(before)
fi
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
[ -z "${KEEP:-}" ] || mkdir -p "$KEEP" || exit 1
start_bench_display

count() { # ours | text: prints the instructions up to the first frame
    local folder program pid dump total=
    folder=$(mktemp -d "$work/count.XXXXXX") || return 1
    case $1 in
    ours) cp "$binary" "$sound" "$folder/" && program=$folder/tivoro-timer ;;
    text) cp "$text" "$folder/" && program=$folder/bench-minimal-text ;;
    before) cp "$BEFORE/tivoro-timer" "$BEFORE/timedone.wav" "$folder/" &&
        program=$folder/tivoro-timer ;;
    esac || return 1
    valgrind --tool=callgrind --callgrind-out-file="$folder/cg.out" \
        --dump-after='QBackingStore::flush*' "$program" >/dev/null 2>"$folder/valgrind.log" &
    pid=$!
    dump=$folder/cg.out.1
    # The dump is whole once its totals are written.
    within 600 grep -q '^totals:' "$dump" 2>/dev/null && total=$(awk '/^totals:/ { print $2 }' "$dump")
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$total" ] || { echo "no first-frame dump for $1: $folder/valgrind.log" >&2; return 1; }
    [ -z "${KEEP:-}" ] || cp "$dump" "$KEEP/$1.$run.out"
    rm -rf "$folder"
    echo "$total"
}

echo "run  program   instructions"
for run in $(seq "$runs"); do
    # Each run starts with another program, so none always follows the same one.
    for i in "${!order[@]}"; do
        program=${order[$(((run + i) % ${#order[@]}))]}
        total=$(count "$program") || exit 1
        echo "$program $total" >>"$work/counts"
        printf '%3d  %-8s %14d\n' "$run" "$program" "$total"
    done
done

values() { awk -v program="$1" '$1 == program { print $2 }' "$work/counts"; }
echo
printf '%-5s %14s %14s %14s %3s\n' "" median min max n
for program in "${order[@]}"; do
    read -r median min max n < <(values "$program" | stats)
    printf '%-5s %14.0f %14.0f %14.0f %3d\n' "$program" "$median" "$min" "$max" "$n"
done
read -r ours _ < <(values ours | stats)
read -r reference _ < <(values text | stats)
awk -v a="$ours" -v b="$reference" 'BEGIN {
    r = a / b
    printf "ours against text: %.3fx, %.2f million more; goal <= 1.05x %s\n", r, (a - b) / 1e6,
        r <= 1.05 ? "met" : "NOT met" }'
if [ -n "${BEFORE:-}" ]; then
    read -r before _ < <(values before | stats)
    awk -v a="$ours" -v b="$before" 'BEGIN {
        printf "ours against before: %.3fx, %.2f million fewer\n", a / b, (b - a) / 1e6 }'
fi
