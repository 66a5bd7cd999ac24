#!/usr/bin/env bash
# What a counting minute costs in instructions, which no load on the machine changes: the strip
# counting down and the bare repainter (bench-repainter) run side by side under callgrind; once
# both are warm, their counts are zeroed together, and dumped together SECONDS_PER_RUN later.
# Prints the instructions of each and their ratio, and each one's costliest functions.
# Builds nothing.
#   bench/counting.sh [build-dir]     (SECONDS_PER_RUN: 60; FUNCTIONS: how many of each
#                                      program's costliest functions to list, 0 for none; 25)
# The dumps are kept in KEEP (a folder) when it is set, for callgrind_annotate.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "${1:-build}"
seconds=${SECONDS_PER_RUN:-60}
functions=${FUNCTIONS:-25}
repainter=$build/bench/bench-repainter
need "$build/tivoro-timer" "$build/timedone.wav" "$repainter"
command -v valgrind >/dev/null && command -v callgrind_control >/dev/null \
    || { echo "valgrind (callgrind) is needed" >&2; exit 1; }
start_bench_display

# Everything both programs do is counted, on all their threads; no dump until asked. Once the
# strip counts, both wake only for their ticks (and the X events these cause), so the window of
# time holds the same 120 or so ticks for each.
grind() { # name
    echo valgrind --tool=callgrind --callgrind-out-file="$work/$1.out" --dump-line=no
}
# Started under callgrind a program is some 50 times slower: every wait is longer here.
: "${WAIT_FACTOR:=10}"

read -ra launcher < <(grind ours)
launch_timer ours 20 200
ours=$timer_pid
launcher=()
read -ra command < <(grind repainter)
"${command[@]}" "$repainter" >"$work/repainter.log" 2>&1 &
repainting=$!
pids+=("$repainting")
window_of "$ours" >/dev/null || { echo "no strip" >&2; cat "$work/ours.log" >&2; exit 1; }
window_of "$repainting" >/dev/null || { echo "no repainter window" >&2; exit 1; }
sleep 2

# "30분", then "타이머 시작", through the menu and the time dialog, at callgrind's pace.
open_time_dialog "$ours" 20 200 || exit 1
press_in_dialog 152 216
xdotool mousemove $((dialog_x + 216)) $((dialog_y + 408)) click 1
sleep 6 # the dialog's closing and the first redraws settle

callgrind_control -z "$ours" >/dev/null && callgrind_control -z "$repainting" >/dev/null ||
    { echo "the counts could not be zeroed" >&2; exit 1; }
before=$(strip_time 20 200)
sleep "$seconds"
callgrind_control -d "$ours" >/dev/null
callgrind_control -d "$repainting" >/dev/null
after=$(strip_time 20 200)

total() { # dump: its instructions
    awk '/^(summary|totals):/ { print $2; exit }' "$1"
}
for name in ours repainter; do
    dump=$(ls "$work/$name.out".*[0-9] 2>/dev/null | sort -V | tail -1)
    [ -n "$dump" ] || { echo "no dump of $name" >&2; exit 1; }
    declare "${name}_dump=$dump"
done
ours_ir=$(total "$ours_dump")
repainter_ir=$(total "$repainter_dump")

echo "one window of $seconds s, both under callgrind side by side; Xvfb $DISPLAY, openbox"
echo "the counting strip showed $before at the start and $after at the end"
if [ "$functions" != 0 ]; then
    for name in ours repainter; do
        dump=${name}_dump
        echo
        echo "== $name: the $functions costliest functions, each with what it calls"
        callgrind_annotate --inclusive=yes --threshold=100 --auto=no "${!dump}" 2>/dev/null \
            | awk -v n="$functions" '/file:function/ { on = 1; getline; next }
                on && NF && shown++ < n' | cut -c1-160
    done
fi
echo
printf '%-12s %14s\n' "" instructions
printf '%-12s %14s\n' ours "$ours_ir" repainter "$repainter_ir"
awk -v a="$ours_ir" -v b="$repainter_ir" 'BEGIN { printf "ours / repainter %.3f\n", a / b }'
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP" || exit 1
    cp "$ours_dump" "$KEEP/ours.callgrind" || exit 1
    cp "$repainter_dump" "$KEEP/repainter.callgrind" || exit 1
    echo "dumps kept in $KEEP"
fi
