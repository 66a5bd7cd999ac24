# The one library of the scripts that drive the real program (the X stages, the benchmarks, the
# scripts without a display, the screenshots): sourced, never run. A scratch folder ($work), the
# processes to end on the way out, and the timer started in a folder of its own. The display,
# the sound server and the program's windows are in desktop.sh; the tally of checks in checks.sh.
# The sourcing script may set binary (the program, then copied to $work/app with sound, its
# alarm, beside it when set).
set -uo pipefail

work=$(mktemp -d)
pids=() # ended with SIGTERM on the way out, after a SIGCONT for one that was stopped
pid=    # a program started last without a window, ended with SIGKILL should the script stop
cleanup() {
    local one
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    for one in "${pids[@]}"; do
        kill -CONT "$one" 2>/dev/null || true
        kill "$one" 2>/dev/null || true
    done
    for one in "${pids[@]}"; do wait "$one" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

place_timer() { # folder: the program and its alarm sound in it, where its settings file will be
    mkdir -p "$1"
    cp "$binary" "$1/tivoro-timer"
    [ -z "${sound:-}" ] || cp "$sound" "$1/timedone.wav"
}
settings=$work/app/TivoroTimer.ini
[ -z "${binary:-}" ] || place_timer "$work/app"

# Starts the timer on the X display from another folder (timer_cwd, else /), so that it must find
# its files beside itself; under launcher (an array) when that is set. Without arguments the one
# in $work/app, logging to $work/timer.log; with a name, a copy of its own in $work/NAME with its
# strip at x y, logging to $work/NAME.log. Sets timer_pid and timer_log; waits for nothing.
launcher=()
timer_pid=
timer_log=
launch_timer() { # [name x y]
    local folder=$work/app
    timer_log=$work/timer.log
    if [ $# -gt 0 ]; then
        folder=$work/$1
        timer_log=$work/$1.log
        place_timer "$folder"
        printf '[Data]\r\nMainX=%d\r\nMainY=%d\r\n' "$2" "$3" >"$folder/TivoroTimer.ini"
    fi
    (cd "${timer_cwd:-/}" && QT_QPA_PLATFORM=xcb exec "${launcher[@]}" "$folder/tivoro-timer" \
        >"$timer_log" 2>&1) &
    timer_pid=$!
    pids+=("$timer_pid")
}

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; } # later, earlier: seconds
at_most() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; } # a <= b, as decimals
seconds_to_end() { # pid, a time from now: prints the seconds from then until the process ended,
    # 5 at most
    while ! exited "$1" && at_most "$(since "$(now)" "$2")" 5; do sleep 0.02; done
    since "$(now)" "$2"
}
