# Part of the drivers' library (program.sh), which sources it: a private Xvfb with openbox, a
# sound server with a null sink, the program's windows found by process and title, and the time
# dialog opened from the strip's menu. Uses the library's work (a scratch folder) and pids (what
# to end on the way out).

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
    for _ in $(seq 100); do
        [ -e "$work/wm-ready" ] && break
        sleep 0.1
    done
    [ -e "$work/wm-ready" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }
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
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "pulseaudio did not start"
    cat "$work/pulse.log"
    exit 1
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

# Opens the time selection dialog from the strip's menu: sets dialog, and dialog_x, dialog_y,
# its client area's corner on the screen.
open_time_dialog() { # pid strip-x strip-y
    # On "Timer", which never drags: the menu opens with its top left at the pointer.
    xdotool mousemove $(($2 + 150)) $(($3 + 25)) click 3
    sleep 0.4
    xdotool mousemove $(($2 + 180)) $(($3 + 37)) click 1
    dialog=$(window_of "$1" "타이머 시간 선택") || { echo "the time dialog did not open" >&2; return 1; }
    sleep 0.3
    eval "$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ { print "dialog_x=" $4 }
        /Absolute upper-left Y/ { print "dialog_y=" $4 }')"
}

press_in_dialog() { # a button's centre in the time dialog's client coordinates
    xdotool mousemove $((dialog_x + $1)) $((dialog_y + $2)) click 1
    sleep 0.2
}
