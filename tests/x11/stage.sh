#!/usr/bin/env bash
# Drives the real program under a real X server and window manager, as a user would.
# Usage: stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
set -uo pipefail

binary=$1
sound=$2
shots=${3:-}
work=$(mktemp -d)
pids=()
failures=0
passes=0

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        failures=$((failures + 1))
        echo "FAILED: $what"
    fi
}

# A display number of our own, chosen by the server.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$number
# Openbox runs its start-up command once it manages windows; a window mapped earlier is lost.
openbox --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "openbox did not start"; cat "$work/openbox.log"; exit 1; }

# The program and its sound in a folder of their own, where its settings file will be.
mkdir "$work/app"
cp "$binary" "$work/app/tivoro-timer"
cp "$sound" "$work/app/timedone.wav"
settings=$work/app/TivoroTimer.ini
timer_pid=

start_timer() {
    # Started from another folder: the program must find its files beside itself.
    (cd / && QT_QPA_PLATFORM=xcb exec "$work/app/tivoro-timer" >>"$work/timer.log" 2>&1) &
    timer_pid=$!
    pids+=("$timer_pid")
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || {
        echo "the strip did not appear"
        cat "$work/timer.log"
        xdotool search --name . 2>/dev/null | while read -r id; do xwininfo -id "$id" | grep -E 'id:|Map State|Width|Height'; done
        cat "$work/openbox.log"
        return 1
    }
    sleep 0.3
}

geometry() { # prints "x y width height" of the strip
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X $Y $WIDTH $HEIGHT"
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

exited_within() { # seconds
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$timer_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

shot() { [ -n "$shots" ] && import -window root "$shots/$1.png" 2>/dev/null; return 0; }

# First start: no settings file, the strip at 200, 100, 174 x 35.
start_timer || exit 1
check "first start at 200,100 and 174x35" test "$(geometry)" = "200 100 174 35"
check "starting creates no settings file" test ! -e "$settings"
shot first-start

drag 230 115 150 80
check "a drag on the digits moves the strip" test "$(geometry)" = "350 180 174 35"
drag $((350 + 150)) $((180 + 25)) 100 100
check "a drag on \"Timer\" does not" test "$(geometry)" = "350 180 174 35"

# Minimise, then restore through the window manager.
xdotool mousemove $((350 + 1 + 140 + 7)) $((180 + 1 + 1 + 7)) click 1
sleep 0.5
iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
check "minimise hides the strip" iconic
xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
sleep 0.5
shown() { ! iconic && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
check "restoring shows it again" shown
check "restoring brings it back at the same place" test "$(geometry)" = "350 180 174 35"
shot restored

# Close: the settings file is written with the new position.
xdotool mousemove $((350 + 1 + 156 + 7)) $((180 + 1 + 1 + 7)) click 1
check "close ends the program" exited_within 5
check "close saves the position" grep -q $'^MainX=350\r$' "$settings"
check "close saves the top" grep -q $'^MainY=180\r$' "$settings"

# A position off every screen is brought into view.
printf '[Data]\r\nMainX=-4000\r\nMainY=300\r\n' >"$settings"
start_timer || exit 1
check "an off-screen position is brought into view" test "$(geometry)" = "0 300 174 35"

# Ending the session saves like the close button.
xdotool windowmove "$window" 600 500
sleep 0.3
kill -TERM "$timer_pid"
check "SIGTERM ends the program" exited_within 5
check "SIGTERM saves the position" grep -q $'^MainX=600\r$' "$settings"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
