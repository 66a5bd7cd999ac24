#!/usr/bin/env bash
# Choosing a time as a cook would: the strip's menu, the time selection dialog, the countdown.
# Usage: select_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
# READTIME names the tool that reads the strip's times off a screenshot.
source "$(dirname "$0")/lib.sh"
: "${READTIME:?READTIME must name the tivoro-readtime tool}"
start_display


start_timer || exit 1
check "the strip starts at 00:00" test "$(read_strip)" = "display=00:00 label=00:00"

check "the menu's first item opens the dialog" open_dialog
check "the dialog's client area is 424x431" \
    test "$(xwininfo -id "$dialog" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = 424x431
press_in_dialog 112 176 # "3분"
press_in_dialog 340 360 # "+30초"
shot dialog-03-30
press_in_dialog 216 408 # "타이머 시작"
started_at=$(date +%s.%N)
sleep 0.2
check "the dialog closes on start" test -z "$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window")"

# What the strip shows must follow the clock from the start: 210 s less the time gone by, within
# a second and a half either way (a tick's phase, and the time a screenshot takes here).
shows_time_left() { # the reading, the start value, the seconds at the start; true if it fits
    local reading=$1 start=$2 since=$3
    awk -v r="$reading" -v start="$start" -v since="$since" -v now="$(date +%s.%N)" '
        BEGIN {
            if (!match(r, /^display=[0-9][0-9][: ][0-9][0-9] label=/)) exit 1
            shown = substr(r, 9, 2) * 60 + substr(r, 12, 2)
            expected = 210 - (now - since)
            exit !(shown >= expected - 2 && shown <= start)
        }'
}
first=$(read_strip)
shot started
check "the strip shows the chosen 03:30 ($first)" grep -qE '^display=03(:| )[0-9]{2} label=03:30$' <<<"$first"
check "the digits follow the clock ($first)" shows_time_left "$first" 210 "$started_at"
sleep 2.6
later=$(read_strip)
check "the digits count down, the start value stays ($later)" \
    grep -qE '^display=03(:| )[0-9]{2} label=03:30$' <<<"$later"
check "the digits still follow the clock ($later)" shows_time_left "$later" 208 "$started_at"

# The close box leaves without starting: the running countdown goes on untouched.
open_dialog || exit 1
press_in_dialog 112 176 # "3분"
xdotool mousemove $((dx + 414)) $((dy - 11)) click 1 # the frame's close box
sleep 0.5
check "the close box closes the dialog" test -z "$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window")"
after=$(read_strip)
check "closing started nothing ($after)" grep -qE '^display=03(:| )[0-9]{2} label=03:30$' <<<"$after"
check "the first countdown goes on ($after)" shows_time_left "$after" 206 "$started_at"

# Esc leaves the same way; a start at 0 refuses with a notice and keeps the dialog.
open_dialog || exit 1
press_in_dialog 216 408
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
