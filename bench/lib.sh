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

start_display() {
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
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
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "$work/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$work/wm-ready" ] || { echo "openbox did not start" >&2; exit 1; }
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
# file. Sets started (the process id).
launch_timer() { # name x y
    local folder=$work/$1
    mkdir -p "$folder"
    cp "$build/tivoro-timer" "$build/timedone.wav" "$folder/"
    printf '[Data]\r\nMainX=%d\r\nMainY=%d\r\n' "$2" "$3" >"$folder/TivoroTimer.ini"
    (cd / && exec "$folder/tivoro-timer" >"$work/$1.log" 2>&1) &
    started=$!
    pids+=("$started")
}

window_of() { # pid [title]: waits for a visible window of the process, with that exact title
    local id
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            # Matched on _NET_WM_NAME: xdotool's own name search mismatches Korean titles.
            if [ -z "${2:-}" ] \
                || [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Opens the time selection dialog from the strip's menu and leaves the dialog's client origin in
# dialog_x, dialog_y.
open_time_dialog() { # pid strip-x strip-y
    # On "Timer", which never drags: the menu opens with its top left at the pointer.
    xdotool mousemove $(($2 + 150)) $(($3 + 25)) click 3
    sleep 0.4
    xdotool mousemove $(($2 + 180)) $(($3 + 37)) click 1
    local dialog
    dialog=$(window_of "$1" "타이머 시간 선택") || { echo "the time dialog did not open" >&2; return 1; }
    sleep 0.3
    eval "$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ { print "dialog_x=" $4 }
        /Absolute upper-left Y/ { print "dialog_y=" $4 }')"
}

press() { # a button's centre in the dialog's client coordinates
    xdotool mousemove $((dialog_x + $1)) $((dialog_y + $2)) click 1
    sleep 0.2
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

# A sound server with a null sink, as a desktop has one: the alarm's sound library then keeps its
# connection open after a time-up, and what that connection costs at rest is measured too.
start_sound_server() {
    command -v pulseaudio >/dev/null || { echo "no pulseaudio: measured without a sound server"; return; }
    local dir=$work/pulse
    mkdir -p "$dir"
    XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/runtime PULSE_STATE_PATH=$dir/state HOME=$dir \
        pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --log-target=stderr \
        --load="module-null-sink sink_name=bench" \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    pids+=($!)
    export PULSE_SERVER=unix:$dir/native
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return
        sleep 0.1
    done
    echo "pulseaudio did not start" >&2
    exit 1
}
