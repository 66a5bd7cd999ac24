#!/usr/bin/env bash
# The options dialog and the About box under a real X server and window manager, opened from
# the strip's menu and driven as a user would.
# Usage: dialogs_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display

click_in() { # window id, x, y within its client area
    local cx cy
    read -r cx cy _ < <(client "$1")
    xdotool mousemove $((cx + $2)) $((cy + $3)) click 1
    sleep 0.3
}
key_is() { grep -qxF -- "$1"$'\r' "$settings"; }
close_box() { # window id: clicks the close button at the right end of its caption bar
    local cx cy cw right top
    read -r cx cy cw _ < <(client "$1")
    IFS=', ' read -r _ right top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | cut -d= -f2)
    xdotool mousemove $((cx + cw + right - 12)) $((cy - top / 2)) click 1
}

mkdir "$work/my.sounds"
start_timer || exit 1

# Options: replays on, the right-hand corner, a sound typed without its extension, then "Ok".
menu_item 2
options=$(wait_for_window "옵션...") || { echo "the options dialog did not open"; exit 1; }
check "options dialog is 459x242" test "$(client "$options" | cut -d' ' -f3-)" = "459 242"
check "options dialog is centred with its frame" centred "$options" 1280 800
shot options-opened
click_in "$options" $((8 + 16 + 6)) $((16 + 24 + 8))  # CBReplaySound
click_in "$options" $((8 + 304 + 6)) $((136 + 40 + 8)) # RBPos2
click_in "$options" $((8 + 396 + 14)) $((16 + 78 + 11)) # "..."
chooser=$(wait_for_window "원하는 wav 파일을 고르세요.") || { echo "the file chooser did not open"; exit 1; }
shot chooser
xdotool type --delay 20 "$work/my.sounds/bell"
sleep 0.3
xdotool key Return
check "the chooser closes" gone "$chooser"
check "the working directory stays beside the executable" \
    test "$(readlink "/proc/$timer_pid/cwd")" = "$work/app"
shot options-chosen
click_in "$options" $((264 + 44)) $((209 + 12)) # "Ok"
check "Ok closes the options dialog" gone "$options"
check "the program runs on" kill -0 "$timer_pid"
check "Ok saved the replays" key_is 'ReplaySound=1'
check "Ok saved the right-hand corner" key_is 'MsgWindowPosition=1'
check "Ok saved the sound with its extension" key_is "UserTimeDoneSound=$work/my.sounds/bell.wav"
check "Ok saved the notification window" key_is 'ShowMsgWindow=1'

# Opened again, the dialog shows what was saved; Cancel leaves the file alone.
before=$(cat "$settings")
menu_item 2
options=$(wait_for_window "옵션...") || { echo "the options dialog did not open again"; exit 1; }
click_in "$options" $((8 + 344 + 24)) $((16 + 57 + 11)) # "Clear"
shot options-reopened-cleared
click_in "$options" $((360 + 44)) $((209 + 12)) # "Cancel"
check "Cancel closes the options dialog" gone "$options"
check "Cancel leaves the settings file alone" test "$(cat "$settings")" = "$before"

# About: clicks and other keys inside do nothing, Return, Space and Esc close it; the close box
# closes it too.
menu_item 3
about=$(wait_for_window "프로그램 정보") || { echo "the About box did not open"; exit 1; }
check "About box is 537x199" test "$(client "$about" | cut -d' ' -f3-)" = "537 199"
check "About box is centred with its frame" centred "$about" 1280 800
shot about
click_in "$about" 60 100
click_in "$about" 300 120
xdotool key a Tab Down
sleep 0.3
check "clicks and other keys leave the About box open" bash -c "xwininfo -id $about | grep -q IsViewable"
for key in Return space Escape; do
    xdotool key "$key"
    check "$key closes the About box" gone "$about"
    menu_item 3
    about=$(wait_for_window "프로그램 정보") || { echo "the About box did not open again"; exit 1; }
done
about=$(wait_for_window "프로그램 정보") || { echo "the About box did not open again"; exit 1; }
# Its close box is where the frame ends up once the window manager has framed it.
check "the reopened About box is centred with its frame" centred "$about" 1280 800
close_box "$about"
check "the close box closes the About box" gone "$about"
check "the program runs on after the About box" kill -0 "$timer_pid"

# The strip's own close saves once more, with the dialog's values kept.
geo=$(geometry)
read -r sx sy _ <<<"$geo"
xdotool mousemove $((sx + 1 + 156 + 7)) $((sy + 1 + 1 + 7)) click 1
check "close ends the program" exited_within 5
check "the last save keeps the replays" key_is 'ReplaySound=1'

# Ending the session while the options dialog is open closes it unsaved and ends the program.
start_timer || exit 1
menu_item 2
options=$(wait_for_window "옵션...") || { echo "the options dialog did not open"; exit 1; }
click_in "$options" $((8 + 16 + 6)) $((16 + 24 + 8)) # CBReplaySound, not confirmed
kill -TERM "$timer_pid"
check "SIGTERM with the options dialog open ends the program" exited_within 5
check "the unconfirmed change is not saved" key_is 'ReplaySound=1'

finish
