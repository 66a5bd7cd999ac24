#!/usr/bin/env bash
# A window manager may minimise a dialog although the dialog asks for a close box only (openbox
# does). The program must stay reachable: showing the strip again, as its taskbar entry does,
# brings the dialog back with it.
# Usage: minimise_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display

# What the dialogs tell the window manager: close and move only, and the window type.
hints() { xprop -id "$1" _MOTIF_WM_HINTS _NET_WM_WINDOW_TYPE _NET_WM_STATE; }

start_timer || exit 1
for item in 1 2 3; do
    menu_item "$item"
    case $item in
    1) dialog=$(wait_for_window "타이머 시간 선택") ;;
    2) dialog=$(wait_for_window "옵션...") ;;
    3) dialog=$(wait_for_window "프로그램 정보") ;;
    esac
    [ -n "$dialog" ] || { echo "menu item $item opened nothing"; exit 1; }
    hints "$dialog" >"$work/hints"
    # Flags: functions and decorations; functions: resize, move and close; no minimise or
    # maximise button among the decorations.
    check "item $item: the Motif hints allow no minimise or maximise" \
        grep -q '_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x26, 0x1e,' "$work/hints"
    check "item $item: a modal dialog or utility window" \
        grep -qE '_NET_WM_WINDOW_TYPE_(DIALOG|UTILITY)' "$work/hints"
    check "item $item: modal" grep -q '_NET_WM_STATE_MODAL' "$work/hints"

    xdotool windowminimize "$dialog"
    sleep 0.5
    shot "minimised-$item"
    xdotool windowactivate "$window" 2>/dev/null # what the strip's taskbar entry does
    sleep 0.8
    check "item $item: showing the strip brings the dialog back" shown "$dialog"
    check "item $item: and the strip" shown "$window"
    xdotool windowactivate --sync "$dialog" 2>/dev/null
    xdotool key Escape
    check "item $item: Esc then closes the dialog" gone "$dialog"
done
kill -TERM "$timer_pid"
check "the program ends" exited_within 5

finish
