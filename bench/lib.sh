# Shared by the benchmarks: sourced, never run. A private Xvfb with openbox, processes ended by
# id on the way out, and the summary figures every benchmark prints.
# Sourced with the build folder: absolute, or relative to the current folder or the source tree.
set -euo pipefail
build=$1
[ -d "$build" ] || build=$(dirname "$(dirname "${BASH_SOURCE[0]}")")/$build
build=$(cd "$build" && pwd)

work=$(mktemp -d)
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

need() { # files that must exist
    local file
    for file in "$@"; do
        [ -e "$file" ] || { echo "missing $file: build the project first" >&2; exit 1; }
    done
}

source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/desktop.sh"
start_bench_display() {
    start_display
    export QT_QPA_PLATFORM=xcb
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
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

# The timer in a folder of its own, started from elsewhere; its strip at x y through the settings
# file. Sets started (the process id); with launcher (an array) set, runs under that command.
launcher=()
launch_timer() { # name x y
    local folder=$work/$1
    mkdir -p "$folder"
    cp "$build/tivoro-timer" "$build/timedone.wav" "$folder/"
    printf '[Data]\r\nMainX=%d\r\nMainY=%d\r\n' "$2" "$3" >"$folder/TivoroTimer.ini"
    (cd / && exec "${launcher[@]}" "$folder/tivoro-timer" >"$work/$1.log" 2>&1) &
    started=$!
    pids+=("$started")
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

