#!/usr/bin/env bash
# The program's end when the desktop goes away under it, or a signal under a box: the settings
# must still reach the file, or the failure standard error.
# Usage: hardening_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"

new_display() { # remembers its X server, which start_display puts before openbox
    rm -f "$work/wm-ready" # left by the window manager of the display before
    start_display
    server=${pids[-2]}
}
end_display() {
    kill "$server"
    within 50 exited "$server"
}

# The X server ends without a word to its programs, as when it crashes.
new_display
start_timer || exit 1
xdotool windowmove "$window" 600 400
sleep 0.3
check "the strip stands at 600,400" test "$(geometry)" = "600 400 174 35"
shot before-the-end
end_display
check "the program ends with the X server" exited_within 5
check "the strip's place is saved" grep -q $'^MainX=600\r$' "$settings"
check "and its top" grep -q $'^MainY=400\r$' "$settings"

# The X server ends in the middle of a window manager's move: the place saved is where the
# strip stood on screen, though Qt has not yet learnt it.
new_display
start_timer || exit 1
xdotool mousemove 630 415 mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
    xdotool mousemove $((630 - 40 * step)) $((415 - 20 * step))
    sleep 0.05
done
sleep 0.3
check "the strip follows the held button to 400,300 ($(on_screen))" test "$(on_screen)" = "400 300"
end_display
check "the program ends with the X server during the drag" exited_within 5
check "the strip's place on screen is saved" grep -q $'^MainX=400\r$' "$settings"
check "and its top" grep -q $'^MainY=300\r$' "$settings"

# A save that fails then has no box to show; the error goes to standard error.
chmod 444 "$settings"
before=$(cat "$settings")
new_display
start_timer || exit 1
xdotool windowmove "$window" 300 200
sleep 0.3
end_display
check "the program ends again" exited_within 5
check "the write error goes to standard error" \
    grep -qF "Unable to write to $settings." "$work/timer.log"
check "the read-only file keeps its bytes" test "$(cat "$settings")" = "$before"

# The cook ends the program, the save fails, and its box waits; a signal then closes the box and
# ends the program. The error is on standard error all the same.
new_display
start_timer || exit 1
read -r x y _ _ < <(geometry)
open_strip_menu "$x" "$y"
xdotool key Down Down Down Down Return # "종료"
box_of_failed_save() { # a window of the program's with its title, other than the strip
    local id
    for id in $(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null); do
        [ "$id" != "$window" ] && xprop -id "$id" _NET_WM_NAME 2>/dev/null |
            grep -qF '"티보로 타이머"' && return 0
    done
    return 1
}
check "the failed save's box waits" within 50 box_of_failed_save
kill -TERM "$timer_pid"
check "a signal ends the program under the box" exited_within 5
check "the write error is on standard error too" \
    grep -qF "Unable to write to $settings." "$work/timer.log"
check "the read-only file still keeps its bytes" test "$(cat "$settings")" = "$before"
end_display

finish
