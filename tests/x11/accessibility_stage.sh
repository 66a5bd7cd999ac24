#!/usr/bin/env bash
# The real program read as a screen reader reads it, through the accessibility bus: the time-up
# notice appears as a notification, the window manager's switch to it lets Return close it and
# the keyboard go back to the strip, Tab reaches Stop and Space stops, and long times are read
# whole.
# Usage: accessibility_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_display
start_sound_server
start_accessibility_bus
start_timer || exit 1
check "the strip is on the accessibility bus" reader 20 showing frame "티보로 타이머"
check "the glyph store is not there, only the time display" \
    test "$(reader 5 count image)" = 1

listen_for() { # words that begin what is told; sets listener once it listens
    reader 15 told "$1" >"$work/told" 2>&1 &
    listener=$!
    pids+=("$listener")
    within 100 grep -q listening "$work/told"
}
heard() { # what the listener heard, once it has
    wait "$listener"
    local status=$?
    grep -v listening "$work/told"
    return "$status"
}

# Opening the time dialog tells the time it starts from; "2시간" is read as two hours, where the
# digits show 20:00.
listen_for "선택 시간 0분 0초"
open_dialog || exit 1
check "the time dialog tells the time it opens with" heard
listen_for "선택 시간 2시간 0분 0초"
press_in_dialog 291 280 # "2시간"
check "the preview reads two hours" reader 10 showing image "2시간 0분 0초"
check "the time chosen is told" heard
xdotool mousemove $((dx + 216)) $((dy + 408)) click 1 # "타이머 시작"
gone "$dialog"

# Tab on the active strip reaches Stop, and Space stops the countdown.
xdotool windowactivate --sync "$window" 2>/dev/null
check "the activated strip has the keyboard" reader 10 focused frame "티보로 타이머"
counting() { # the time left is read anew as it changes
    local before
    before=$(reader 5 describe frame "티보로 타이머")
    sleep 1.2
    [ "$before" != "$(reader 5 describe frame "티보로 타이머")" ]
}
stopped() { ! counting; }
tells_start() { [[ "$(reader 5 describe frame "티보로 타이머")" == "남은 시간 "*", 시작 시간 2시간 0분 0초" ]]; }
check "the strip tells the time left and the start" tells_start
check "the countdown runs" counting
xdotool key Tab
check "Tab reaches Stop" reader 10 focused "push button" Stop
listen_for "타이머를 멈췄습니다. 남은 시간 1시간 59분 "
xdotool key space
check "the stop is told, with the time left" heard
check "Space on Stop stops the countdown" stopped

# At time-up a notification appears, without taking the keyboard.
start_five_seconds || exit 1
gone "$dialog"
xdotool windowactivate --sync "$window" 2>/dev/null
check "a notification named by its title appears at time-up" \
    reader 20 showing notification "티보로 타이머 알림"
notice=$(wait_for_window "메시지 창")
shot notice
check "the notice leaves the keyboard with the strip" test "$(xdotool getwindowfocus)" = "$window"

# The window manager switches to it: Return closes it, and the keyboard goes back.
xdotool windowactivate --sync "$notice" 2>/dev/null
check "switched to, the notice has the keyboard on its button" reader 10 focused "push button" "확인"
xdotool key Return
check "Return closes the notice" gone "$notice"
check "the keyboard goes back to the strip" within 50 has_focus "$window"
check "a reader finds it there" reader 10 focused frame "티보로 타이머"

finish
