#!/usr/bin/env bash
# The main strip under a real X server and window manager, driven as a user would.
# Usage: strip_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display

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
restored() { ! iconic && shown "$window"; }
check "restoring shows it again" restored
check "restoring brings it back at the same place" test "$(geometry)" = "350 180 174 35"
shot restored

one_strip "openbox"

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

# Ended while the window manager is still moving it: the place saved is where it is on screen.
start_timer || exit 1
xdotool mousemove 630 515 mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
    xdotool mousemove $((630 + 40 * step)) $((515 + 20 * step))
    sleep 0.05
done
sleep 0.3
check "the strip follows the held button to 800,600 ($(on_screen))" test "$(on_screen)" = "800 600"
kill -TERM "$timer_pid"
check "SIGTERM during the drag ends the program" exited_within 5
xdotool mouseup 1
check "and saves where the strip was on screen" grep -q $'^MainX=800\r$' "$settings"
check "and its top" grep -q $'^MainY=600\r$' "$settings"

finish
