#!/usr/bin/env bash
# The notice at time-up under a real X server and window manager, with a bottom panel that
# shrinks the work area: it rises in the chosen corner, leaves the keyboard where it was, and
# "확인" closes it. Time-up is reached through the menu and the time selection dialog.
# Usage: notice_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display 1280x800

# The panel takes the bottom 40 rows.
start_panel 40 || { echo "the panel did not start"; cat "$work/panel.log"; exit 1; }
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }
work_area_is() { [ "$(work_area)" = "$1" ]; } # "x y width height"
check "the panel leaves a work area of 1280x760" within 50 work_area_is "0 0 1280 760"

# Menu "타이머 설정", then "+5초" and "타이머 시작" in the dialog.
for corner in 0 1; do
    printf '[Data]\r\nMsgWindowPosition=%s\r\n' "$corner" >"$settings"
    start_timer || exit 1
    start_five_seconds || { echo "could not start a countdown"; cat "$work/timer.log"; exit 1; }
    # The cook goes back to typing.
    xdotool windowactivate --sync "$editor" 2>/dev/null
    check "corner $corner: the editor has the keyboard" test "$(xdotool getwindowfocus)" = "$editor"

    notice=$(wait_for_notice)
    check "corner $corner: a notice opens at time-up" test -n "$notice"
    [ -n "$notice" ] || break
    sleep 0.5 # the slide
    if [ "$corner" = 0 ]; then expected="20 686 295 74"; else expected="965 686 295 74"; fi
    check "corner $corner: it stands at $expected" test "$(geometry "$notice")" = "$expected"
    check "corner $corner: the editor keeps the keyboard" \
        test "$(xdotool getwindowfocus)" = "$editor"
    shot "notice-corner-$corner"

    if [ "$corner" = 0 ]; then
        read -r x y _ _ <<<"$(geometry "$notice")"
        xdotool mousemove $((x + 3 + 232 + 24)) $((y + 3 + 8 + 16)) click 1
        check "corner $corner: \"확인\" closes it" gone "$notice"
    else
        check "corner $corner: the window switcher reaches it" reached_by_switcher "$notice"
        xdotool key Escape
        check "corner $corner: Esc closes it" gone "$notice"
        check "corner $corner: the keyboard goes back to the editor" within 10 has_focus "$editor"
    fi

    kill -TERM "$timer_pid"
    check "corner $corner: the program ends" exited_within 5
done

finish
