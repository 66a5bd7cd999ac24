# Shared by the benchmarks: sourced, never run, with the build folder: absolute, or relative to
# the current folder or the source tree. The set-up, the display and the start of the program are
# the drivers' library's (tests/support/program.sh); here are the figures every benchmark prints.
set -uo pipefail
build=$1
[ -d "$build" ] || build=$(dirname "$(dirname "${BASH_SOURCE[0]}")")/$build
build=$(cd "$build" && pwd) || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/program.sh"
# launch_timer NAME X Y copies these.
binary=$build/tivoro-timer
sound=$build/timedone.wav
READTIME=$build/tests/tivoro-readtime

need() { # files that must exist
    local file
    for file in "$@"; do
        [ -e "$file" ] || { echo "missing $file: build the project first" >&2; exit 1; }
    done
}

start_bench_display() {
    start_display
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$work/runtime" || exit 1
    export XDG_RUNTIME_DIR=$work/runtime
}

# The strip's digits as a person sees them, when the reader is built.
strip_time() { # x y: the strip's corner
    [ -x "$READTIME" ] || { echo "unread"; return; }
    read_strip_at "$1" "$2" 174 35 | sed "s/^display=\(.....\) label=.*/\1/"
}

stats() { # numbers on stdin; prints "median min max n"
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "- - - 0"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR], NR }'
}

field() { # file key: every value of key=value in the file, one a line
    awk -v key="$2" '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }' "$1"
}

# CPU time in ns summed over the process's threads, and their wakeups: each time a thread went to
# sleep of its own accord (a voluntary context switch) it was woken once. Preemptions by other
# work on the machine are left out.
schedstat() { # pid
    local ns switches
    ns=$(cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { print ns }')
    switches=$(cat /proc/"$1"/task/*/status 2>/dev/null \
        | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }')
    echo "$ns $switches"
}

