#!/usr/bin/env bash
# Choosing a time as a cook would: the strip's menu, the time selection dialog, the countdown.
# Usage: select_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
# READTIME names the tool that reads the strip's times off a screenshot.
binary=$1
sound=$2
shots=${3:-}
source "$(dirname "$0")/lib.sh"
: "${READTIME:?READTIME must name the tivoro-readtime tool}"
start_display

read_strip() { # prints "display=MM:SS label=MM:SS" as seen on the screen
    local x y w h
    read -r x y w h < <(geometry)
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/strip.png" 2>/dev/null
    "$READTIME" "$work/strip.png"
}

press() { # a button's centre, in the dialog's client coordinates
    xdotool mousemove $((dx + $1)) $((dy + $2)) click 1
    sleep 0.2
}

start_timer || exit 1
check "the strip starts at 00:00" test "$(read_strip)" = "display=00:00 label=00:00"

check "the menu's first item opens the dialog" open_dialog
check "the dialog's client area is 424x431" \
    test "$(xwininfo -id "$dialog" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = 424x431
press 112 176 # "3분"
press 340 360 # "+30초"
shot dialog-03-30
press 216 408 # "타이머 시작"
sleep 0.2
check "the dialog closes on start" test -z "$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window")"
first=$(read_strip)
shot started
check "the strip shows the chosen 03:30 ($first)" \
    grep -qE '^display=03(:| )(30|29) label=03:30$' <<<"$first"
sleep 2.6
later=$(read_strip)
check "the digits count down, the start value stays ($later)" \
    grep -qE '^display=03(:| )(2[5-8]) label=03:30$' <<<"$later"

# The close box leaves without starting: the running countdown goes on untouched.
open_dialog || exit 1
press 112 176 # "3분"
xdotool mousemove $((dx + 414)) $((dy - 11)) click 1 # the frame's close box
sleep 0.5
check "the close box closes the dialog" test -z "$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window")"
after=$(read_strip)
check "closing started nothing ($after)" grep -qE '^display=03(:| )(1[5-9]|2[0-5]) label=03:30$' <<<"$after"

# Esc leaves the same way; a start at 0 refuses with a notice and keeps the dialog.
open_dialog || exit 1
press 216 408
notice=$(wait_for_window "알림")
check "a start at 0 shows the notice" test -n "$notice"
shot notice
xdotool windowactivate --sync "$notice" key Return
sleep 0.3
check "the dialog stays open after the notice" test -n "$(wait_for_window "타이머 시간 선택")"
xdotool windowactivate --sync "$dialog" key Escape 2>/dev/null
sleep 0.5
check "Esc closes the dialog" test -z "$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window")"

xdotool mousemove $(($(geometry | cut -d' ' -f1) + 163)) $(($(geometry | cut -d' ' -f2) + 9)) click 1
check "close ends the program" exited_within 5
finish
