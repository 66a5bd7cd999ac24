# Shared by the X stages: sourced, never run, with the stage's arguments: the program, its alarm
# sound and a folder for screenshots (may be empty). The set-up and the start of the program are
# the drivers' library's (tests/support/program.sh); here are the checks of a stage and the
# user's gestures.
binary=$1
sound=$2
shots=${3:-}
source "$(dirname "${BASH_SOURCE[0]}")/../support/program.sh"
window=

start_timer() { # the program in $work/app; sets timer_pid and window, its strip's id
    # The X server here now and then refuses one client connection; only a start that died of
    # that alone is tried again.
    local attempt
    for attempt in 1 2 3; do
        launch_timer
        if window=$(window_of "$timer_pid"); then
            cat "$work/timer.log" >>"$work/timer-all.log"
            sleep 0.3
            return 0
        fi
        cat "$work/timer.log" >>"$work/timer-all.log"
        kill "$timer_pid" 2>/dev/null
        wait "$timer_pid" 2>/dev/null
        grep -q 'could not connect to display' "$work/timer.log" || break
        echo "retrying a start refused by the X server ($attempt)"
    done
    echo "the strip did not appear"
    cat "$work/timer.log"
    cat "$work/openbox.log"
    return 1
}

geometry() { # [window] prints "x y width height"
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "${1:-$window}")"
    echo "$X $Y $WIDTH $HEIGHT"
}

on_screen() { # prints "x y", the strip's corner as the X server has it, even mid-move
    client "$window" | cut -d' ' -f1-2
}

drag() { # from x y, by dx dy, with button
    local x=$1 y=$2 dx=$3 dy=$4 button=${5:-1}
    xdotool mousemove "$x" "$y" mousedown "$button"
    sleep 0.2
    for step in 1 2 3 4 5; do
        xdotool mousemove "$((x + dx * step / 5))" "$((y + dy * step / 5))"
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.3
}

press() { # x y: a click as a hand makes it; an instant one can leave the window manager's move
    # of a borderless window waiting for a release that has already passed
    xdotool mousemove "$1" "$2" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.2
}

exited_within() { within $(($1 * 10)) exited "$timer_pid"; } # seconds

wait_for_window() { # title; prints the id of a visible window of the program with that title
    window_of "$timer_pid" "$1"
}

wait_for_notice() { # prints the time-up notice's id once it shows; allows a countdown of five
    # seconds and more
    for _ in 1 2 3; do
        wait_for_window "메시지 창" && return 0
    done
    return 1
}

frame() { # window id; prints the frame's "x y width height" (the client's where none is drawn)
    local x y w h left right top bottom
    read -r x y w h < <(client "$1")
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
        grep -o '= .*' | tr -d '=')
    echo $((x - ${left:-0})) $((y - ${top:-0})) $((w + ${left:-0} + ${right:-0})) \
        $((h + ${top:-0} + ${bottom:-0}))
}

centred() { # window id, screen width, height: its frame's middle is the screen's, to a pixel,
    # within a second (the frame comes after the window)
    within 10 centred_now "$@"
}
centred_now() { # window id, screen width, height
    local x y w h across down
    read -r x y w h < <(frame "$1")
    across=$((2 * x + w - $2)) down=$((2 * y + h - $3))
    [ "${across#-}" -le 2 ] && [ "${down#-}" -le 2 ]
}

menu_item() { # how many items down the strip's menu, with the strip where it first stands
    open_strip_menu 200 100
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

# A bottom panel that reserves the given rows of the screen (none: no panel), and a plain window
# that takes the keyboard, as the cook's editor would; sets editor, its id.
start_panel() { # rows
    rm -f "$work/panel.out" # an earlier display's, which the new one's start could be taken for
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/panel.py" "$1" >"$work/panel.out" \
        2>"$work/panel.log" &
    pids+=($!)
    within 50 test -s "$work/panel.out"
    editor=$(head -1 "$work/panel.out")
    [ -n "$editor" ]
}

shot() { [ -n "$shots" ] && import -window root "$shots/$1.png" 2>/dev/null; return 0; }

open_dialog() { # right-click the strip, pick "타이머 설정"; sets dialog, dx, dy (client origin)
    local x y w h
    read -r x y w h < <(geometry)
    open_time_dialog "$timer_pid" "$x" "$y" || return 1
    dx=$dialog_x dy=$dialog_y
}

start_five_seconds() { # the menu's "타이머 설정", then "+5초" and "타이머 시작"; sets started
    open_dialog || return 1
    press_in_dialog 148 360 # "+5초"
    xdotool mousemove $((dx + 216)) $((dy + 408)) click 1 # "타이머 시작"
    started=$(date +%s.%N)
}

shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; } # window id
hidden() { ! shown "$1"; }
gone() { within 30 hidden "$1"; } # window id: true once it is no longer shown

read_strip() { # prints "display=MM:SS label=MM:SS" as seen on the screen
    local x y w h
    read -r x y w h < <(geometry)
    read_strip_at "$x" "$y" "$w" "$h"
}

start_accessibility_bus() { # a session bus and the accessibility bus on it, as a desktop has them
    # for a screen reader; the program then always speaks on it (QT_LINUX_ACCESSIBILITY_ALWAYS_ON)
    local address
    exec {busfd}<> <(:)
    dbus-daemon --session --nofork --nopidfile --print-address="$busfd" >"$work/dbus.log" 2>&1 &
    pids+=($!)
    read -r -t 20 address <&"$busfd" || { echo "the session bus did not start"; cat "$work/dbus.log"; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=$address
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
    pids+=($!)
    within 100 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null 2>&1
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

reader() { # seconds, then atspi.py's command: the program read through the accessibility bus
    local seconds=$1
    shift
    timeout $((${seconds%.*} + 20)) /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi.py" \
        "$timer_pid" "$seconds" "$@"
}

# The window switcher, Alt held over one to four presses of Tab, makes the window active; from
# the editor each time.
reached_by_switcher() { # window id
    # A switch to a window that is not the one moves it up the switcher's order: one press, then
    # two, find it in either order of the other two windows, more for a switcher that lists more.
    local presses
    for presses in 1 2 1 2 3 4; do
        xdotool keydown alt
        for _ in $(seq "$presses"); do
            xdotool key Tab
            sleep 0.2
        done
        xdotool keyup alt
        within 10 is_active "$1" && return 0
        xdotool windowactivate --sync "$editor" 2>/dev/null
    done
    return 1
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; } # window id

# One strip per user and display: with the strip minimised, a second start of the same program
# brings it back, restored and with the keyboard, and ends at once without saving; a second start
# that finds the running program stopped starts a strip of its own after a second.
second_start() { # the program as launch_timer starts it; sets second_pid
    (cd / && QT_QPA_PLATFORM=xcb exec "$work/app/tivoro-timer" >"$work/second.log" 2>&1) &
    second_pid=$!
    pids+=("$second_pid")
}
second_start_answered() { # the second start ends with status 0; one that the X server refused
    # (as start_timer knows) is tried again
    local attempt status
    for attempt in 1 2 3; do
        second_start
        within 30 exited "$second_pid" || return 1
        wait "$second_pid"
        status=$?
        [ "$status" -eq 0 ] && return 0
        grep -q 'could not connect to display' "$work/second.log" || break
        echo "retrying a second start refused by the X server ($attempt)"
    done
    echo "the second start ended with status $status: $(cat "$work/second.log")"
    return 1
}
one_strip() { # name: the checks' prefix
    local name=$1 before
    xdotool windowminimize "$window" 2>/dev/null
    iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
    check "$name: the strip is minimised" within 20 iconic
    before=$(cat "$settings" 2>/dev/null | cksum)
    check "$name: a second start ends at once, without a failure" second_start_answered
    check "$name: and without saving" test "$(cat "$settings" 2>/dev/null | cksum)" = "$before"
    back() { ! iconic && shown "$window"; }
    check "$name: the strip is back" within 20 back
    check "$name: with the keyboard" within 20 is_active "$window"

    kill -STOP "$timer_pid"
    second_start
    check "$name: a start that finds the strip's program stopped shows a strip of its own" \
        window_of "$second_pid" >/dev/null
    kill "$second_pid"
    wait "$second_pid"
    kill -CONT "$timer_pid"
}
