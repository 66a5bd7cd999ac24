#!/usr/bin/env bash
# The strip's menu from the keyboard: once the strip has the focus, the Menu key and Shift+F10
# open it at the strip's bottom left, wherever the pointer is.
# Usage: keyboard_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display

start_timer || exit 1
read -r x y w h < <(geometry)
# Activated, the strip has the focus; the pointer stays far away, so that a menu opened there
# would not be the strip's.
xdotool mousemove 900 600
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.3

# The first item opens the time selection dialog, which Escape closes again.
xdotool key Menu
sleep 0.4
shot menu-key
xdotool key Return # the first item is chosen as the menu opens
selection_open() { wait_for_window "타이머 시간 선택" >/dev/null; }
check "the Menu key opens the menu" selection_open
xdotool key Escape
sleep 0.4

# The last item ends the program.
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 0.3
xdotool key shift+F10
sleep 0.4
shot shift-f10
menu=$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | while read -r id; do
    [ "$id" != "$window" ] && echo "$id"
done | head -1)
check "Shift+F10 opens the menu" test -n "$menu"
[ -n "$menu" ] && check "the menu stands at the strip's bottom left" \
    test "$(geometry "$menu" | cut -d' ' -f1-2)" = "$x $((y + h))"
xdotool key Up Return
check "its last item ends the program" exited_within 5

finish
