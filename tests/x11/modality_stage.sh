#!/usr/bin/env bash
# Time runs out while a dialog or a box is open: the notice that rises still follows a drag and
# its "확인" closes it, while the strip stays blocked. Then the notice and the keyboard, and the
# About box where no window manager runs.
# Usage: modality_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display

program_windows() { xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | wc -l; }

start_timer || exit 1
for what in "타이머 설정" "옵션..." "프로그램 정보" "알림"; do
    start_five_seconds || { echo "could not start a countdown"; exit 1; }
    sleep 0.5
    case $what in
    "타이머 설정") menu_item 1 && front=$(wait_for_window "타이머 시간 선택") ;;
    "옵션...") menu_item 2 && front=$(wait_for_window "옵션...") ;;
    "프로그램 정보") menu_item 3 && front=$(wait_for_window "프로그램 정보") ;;
    "알림") # "타이머 시작" with no time chosen
        open_dialog && xdotool mousemove $((dx + 216)) $((dy + 408)) click 1 &&
            front=$(wait_for_window "알림") ;;
    esac
    [ -n "$front" ] || { echo "$what did not open"; exit 1; }
    check "$what: centred with its frame" centred "$front" 1280 800

    notice=$(wait_for_notice)
    check "$what: a notice rises at time-up" test -n "$notice"
    [ -n "$notice" ] || break
    sleep 0.5 # the slide
    shot "notice-under-$what"
    read -r x y _ _ < <(geometry "$notice")
    # Up and aside, clear of the dialogs: a click on the blocked strip raises the dialog in front.
    drag $((x + 150)) $((y + 60)) 100 -150
    check "$what: the notice follows a drag" test "$(geometry "$notice" | cut -d' ' -f1-2)" = \
        "$((x + 100)) $((y - 150))"

    # A right click on the strip opens no menu while the dialog is open.
    windows=$(program_windows)
    open_strip_menu 200 100
    check "$what: the strip stays blocked" test "$(program_windows)" = "$windows"

    read -r x y _ _ < <(geometry "$notice")
    press $((x + 3 + 232 + 24)) $((y + 3 + 8 + 16))
    check "$what: \"확인\" closes the notice" gone "$notice"
    check "$what: stays open" shown "$front"

    xdotool windowactivate --sync "$front" 2>/dev/null
    xdotool key Escape
    check "$what: Esc closes it" gone "$front"
    if [ "$what" = "알림" ]; then
        dialog=$(wait_for_window "타이머 시간 선택")
        xdotool windowactivate --sync "$dialog" 2>/dev/null
        xdotool key Escape
        gone "$dialog"
    fi
done

# Appearing, the notice leaves the keyboard alone; a click on it takes it, and Return or Space
# presses "확인".
for key in Return space; do
    start_five_seconds || { echo "could not start a countdown"; exit 1; }
    notice=$(wait_for_notice)
    check "$key: a notice rises" test -n "$notice"
    [ -n "$notice" ] || break
    sleep 0.5 # the slide
    check "$key: it takes no keyboard as it appears" test "$(xdotool getwindowfocus)" != "$notice"
    read -r x y _ _ < <(geometry "$notice")
    press $((x + 150)) $((y + 60))
    check "$key: a click gives it the keyboard" test "$(xdotool getwindowfocus)" = "$notice"
    xdotool key "$key"
    check "$key: presses \"확인\"" gone "$notice"
done
kill -TERM "$timer_pid"
check "the program ends" exited_within 5

# Where no window manager runs, the About box stands exactly in the middle, and Esc closes it.
start_display 1280x800 nowm
start_timer || exit 1
menu_item 3
about=$(wait_for_window "프로그램 정보") || { echo "the About box did not open"; exit 1; }
check "no window manager: the About box is exactly centred" \
    test "$(client "$about")" = "371 300 537 199"
shot about-no-window-manager
xdotool key Escape
check "no window manager: Esc closes the About box" gone "$about"
kill -TERM "$timer_pid"
check "no window manager: the program ends" exited_within 5

finish
