# Part of the drivers' library (program.sh), which sources it: a private Xvfb with openbox, a
# sound server with a null sink, the program's windows found by process and title, and a hand's
# gestures on them: the strip's menu, the time dialog opened from it, the strip's digits read off
# the screen. Uses the library's work (a scratch folder) and pids (what to end on the way out).

start_display() { # [screen size, default 1280x800] [nowm: no window manager]
    # A display number of our own, chosen by the server.
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 "${1:-1280x800}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=:$number
    unset WAYLAND_DISPLAY
    [ "${2:-}" = nowm ] && return 0
    rm -f "$work/wm-ready"
    # Openbox runs its start-up command once it manages windows; a window mapped earlier is lost.
    openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
    pids+=($!)
    within 100 test -e "$work/wm-ready" ||
        { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
    settle_keyboard
}

settle_keyboard() { # once the window manager runs
    # The first key that xdotool sends after a window manager has started changes the keymap,
    # and the window manager grabs its keys afresh: a chord held meanwhile, as an Alt+Tab, is
    # lost. A key of no meaning takes that change.
    xdotool key shift
}

sound_server_pid=
start_sound_server() { # [sink name, default alarm]: a null sink, its monitor "NAME.monitor"
    # Its own runtime, state and home folders: nothing of a desktop's sound server is touched,
    # and, run as root, it needs them to start at all.
    local dir=$work/pulse
    mkdir -p "$dir"
    XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/runtime PULSE_STATE_PATH=$dir/state HOME=$dir \
        pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --log-target=stderr \
        --load="module-null-sink sink_name=${1:-alarm}" \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    sound_server_pid=$!
    pids+=("$sound_server_pid")
    export PULSE_SERVER=unix:$dir/native
    within 50 pactl info >/dev/null 2>&1 && return 0
    echo "pulseaudio did not start"
    cat "$work/pulse.log"
    exit 1
}

window_of() { # pid [title]: waits for a visible window of the process, with that exact title
    local found=
    within 100 window_or_end "$@"
    [ -n "$found" ] && echo "$found"
}
window_or_end() { # pid [title]: sets found to such a window, or fails until the process ends
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        # Matched on _NET_WM_NAME: xdotool's own name search mismatches Korean titles.
        if [ -z "${2:-}" ] || [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = \
            "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ]; then
            found=$id
            return 0
        fi
    done
    exited "$1"
}

client() { # window id; prints the client area's "x y width height" on the screen
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ +Width/ {w=$NF} /^ +Height/ {h=$NF} END {print x, y, w, h}'
}

pause() { # seconds for the program to answer a gesture, times WAIT_FACTOR
    sleep "$(awk -v s="$1" -v f="${WAIT_FACTOR:-1}" 'BEGIN { print s * f }')"
}

open_strip_menu() { # the strip's corner x y [seconds to let the menu open, default 0.4]
    # On "Timer", which never drags: the menu opens with its top left at the pointer.
    xdotool mousemove $(($1 + 150)) $(($2 + 25)) click 3
    pause "${3:-0.4}"
}

# Opens the time selection dialog from the strip's menu: sets dialog, and dialog_x, dialog_y,
# its client area's corner on the screen.
open_time_dialog() { # pid strip-x strip-y
    open_strip_menu "$2" "$3"
    xdotool mousemove $(($2 + 180)) $(($3 + 37)) click 1
    dialog=$(window_of "$1" "타이머 시간 선택") || { echo "the time dialog did not open" >&2; return 1; }
    pause 0.3
    read -r dialog_x dialog_y _ < <(client "$dialog")
}

press_in_dialog() { # a button's centre in the time dialog's client coordinates
    xdotool mousemove $((dialog_x + $1)) $((dialog_y + $2)) click 1
    pause 0.2
}

# The strip's digits as a person sees them, read by READTIME (the reader tool) off the screen,
# or off a screenshot taken before: prints "display=MM:SS label=MM:SS".
read_strip_at() { # the strip's x y width height [screenshot]
    local crop=${3}x${4}+${1}+${2}
    if [ -n "${5:-}" ]; then
        convert "$5" -crop "$crop" +repage "$work/strip.png"
    else
        import -window root -crop "$crop" +repage "$work/strip.png" 2>/dev/null
    fi
    "$READTIME" "$work/strip.png" 2>/dev/null
}
