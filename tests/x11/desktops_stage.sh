#!/usr/bin/env bash
# What the window manager decides, under those of the desktops people use: openbox, KWin (KDE),
# mutter (GNOME) and xfwm4 (Xfce), each on an X server and a session bus of its own. The strip
# and the notice stay on every workspace; the notice comes up above the active strip standing
# where it rises, where the window switcher reaches it; closing it gives the keyboard back to the
# window that had it, or to the open dialog; a menu open at time-up stays open; a dialog stays
# where it appears and comes forward when the strip it blocks is clicked; after an alarm "종료"
# and SIGTERM end the program within 0.5 s.
# Usage: desktops_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
start_sound_server

wm_session=
wm_pid=
start_window_manager() { # name, command...
    local dir=$work/$1
    shift
    # Settings, caches and session bus of its own: nothing of a desktop on this machine is read
    # or written.
    mkdir -p "$dir/config" "$dir/cache" "$dir/data" "$dir/runtime"
    chmod 700 "$dir/runtime"
    rm -f "$dir/bus"
    XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_DATA_HOME=$dir/data \
        XDG_RUNTIME_DIR=$dir/runtime GSETTINGS_BACKEND=memory \
        dbus-run-session -- sh -c 'echo $$ >"$0/pid"; echo "$DBUS_SESSION_BUS_ADDRESS" >"$0/bus"
            exec "$@"' "$dir" "$@" >"$dir/log" 2>&1 &
    wm_session=$!
    pids+=("$wm_session")
    within 100 two_workspaces_asked
    wm_pid=$(cat "$dir/pid")
    settle_keyboard
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
    two_workspaces
}
two_workspaces() {
    [ "$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null)" = "_NET_NUMBER_OF_DESKTOPS(CARDINAL) = 2" ]
}
two_workspaces_asked() { # the window manager manages windows, and has made two at our asking
    wmctrl -m >/dev/null 2>&1 || return 1
    wmctrl -n 2 2>/dev/null
    two_workspaces
}

end_desktop() { # the window manager, its session bus, the X server
    kill "$wm_pid" 2>/dev/null
    within 50 exited "$wm_session"
    kill "$wm_session" "$xvfb" 2>/dev/null
    wait "$wm_session" "$xvfb" 2>/dev/null
    unset DBUS_SESSION_BUS_ADDRESS
}

on_workspace() { [ "$(xprop -root _NET_CURRENT_DESKTOP | sed 's/.*= //')" = "$1" ]; } # number
switch_to() { # workspace number, from 0
    wmctrl -s "$1"
    within 20 on_workspace "$1"
    sleep 0.3
}
on_every_workspace() { within 20 sticky "$1"; } # window id
sticky() { # window id: on every workspace, as the window manager records it
    [ "$(xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null)" = "_NET_WM_DESKTOP(CARDINAL) = 4294967295" ]
}
# The window manager's stacking, bottom to top, holds the second window above the first.
stacked_above() { # upper, lower
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' |
        awk -v up="$(printf '0x%x' "$1")" -v low="$(printf '0x%x' "$2")" \
            '$1 == low { l = NR } $1 == up { u = NR } END { exit !(l && u > l) }'
}
pixel() { # x y: "RRGGBB" of the screen there
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' |
        tr -d '#'
}
# What the screen shows: a compositing window manager keeps the windows of other workspaces
# mapped and merely leaves them undrawn, a moment after the switch.
drawn() { within 20 pixel_is "$@"; } # x y colours (a pattern of RRGGBB)
pixel_is() { grep -qxE "$3" <<<"$(pixel "$1" "$2")"; } # x y colours
strip_drawn() { drawn 20 700 C0C0C0; } # its light grey corner
notice_drawn() { drawn 100 732 'FFFF00|FFFFFF'; } # its blinking ground, where the strip ends
editor_undrawn() { # its white ground gone
    local x y w h
    read -r x y w h < <(client "$editor")
    within 20 not_white $((x + w / 2)) $((y + h / 2))
}
not_white() { # x y: a pixel that is there and is not white
    local colour
    colour=$(pixel "$1" "$2")
    [ -n "$colour" ] && [ "$colour" != FFFFFF ]
}
has_keyboard() { # window id, within a second
    within 10 has_focus "$1" && return 0
    echo "the keyboard is with $(xdotool getwindowfocus 2>/dev/null), not $1"
    return 1
}

activate_strip() { # a click on "Timer", which never drags: a window manager's move started by
    # a click can outlive the click and take the keys
    local x y _w _h
    read -r x y _w _h < <(geometry)
    press $((x + 150)) $((y + 25))
}

strip_menu() { # which item of the strip's menu, opened from the keyboard with its first item
    # chosen: a menu by the screen's bottom edge opens upwards, away from where a mouse would
    # look for its items
    activate_strip
    xdotool key shift+F10
    sleep 0.4
    for _ in $(seq $(($1 - 1))); do xdotool key Down; done
    chosen=$(now)
    xdotool key Return
}

countdown_of_five_seconds() {
    strip_menu 1
    dialog=$(wait_for_window "타이머 시간 선택") || return 1
    sleep 0.3
    read -r dialog_x dialog_y _ _ < <(client "$dialog")
    press_in_dialog 148 360 # "+5초"
    xdotool mousemove $((dialog_x + 216)) $((dialog_y + 408)) click 1 # "타이머 시작"
    gone "$dialog"
}

confirm() { # notice id: "확인"
    local x y _w _h
    read -r x y _w _h < <(client "$1")
    press $((x + 3 + 232 + 24)) $((y + 3 + 8 + 16))
}

kwin_major_at_least() { # major version: the installed KWin's, from its package "EPOCH:X.Y.Z-R"
    local version
    version=$(dpkg-query -W -f='${Version}' kwin-x11 2>/dev/null)
    version=${version#*:}
    [ "${version%%.*}" -ge "$1" ] 2>/dev/null
}

desktop() { # name, window manager command...
    local wm=$1 notice
    shift
    start_display 1280x800 nowm
    xvfb=${pids[-1]}
    check "$wm: starts, with two workspaces" start_window_manager "$wm" "$@" ||
        { cat "$work/$wm/log"; end_desktop; return; }
    start_panel 0 # the editor alone

    # The strip stands where the notice will rise, in the bottom left corner: rows 726 to 734
    # are the notice's top, under the strip's bottom.
    printf '[Data]\r\nMainX=20\r\nMainY=700\r\nMsgWindowPosition=0\r\n' >"$settings"
    start_timer || { end_desktop; return; }
    check "$wm: the strip is on every workspace" on_every_workspace "$window"
    switch_to 1
    check "$wm: the editor stays behind on the first workspace" editor_undrawn
    check "$wm: the strip is in sight on the second workspace" strip_drawn
    shot "$wm-strip-on-workspace-2"

    # The cook starts a countdown there, and the strip is the active window at time-up.
    check "$wm: a countdown starts" countdown_of_five_seconds
    check "$wm: the strip is on every workspace again once the dialog is closed" \
        on_every_workspace "$window"
    activate_strip
    check "$wm: the strip is the active window" test "$(xdotool getactivewindow)" = "$window"
    notice=$(wait_for_notice)
    check "$wm: the notice opens" test -n "$notice"
    [ -n "$notice" ] || { end_desktop; return; }
    sleep 0.6 # its slide
    check "$wm: the notice is stacked above the active strip" stacked_above "$notice" "$window"
    check "$wm: the strip does not cover the notice ($(pixel 100 732) at 100,732)" notice_drawn
    check "$wm: the notice is on every workspace" on_every_workspace "$notice"
    shot "$wm-notice-over-strip"
    switch_to 0
    shot "$wm-back-on-workspace-1"
    check "$wm: on the first workspace the notice is in sight" notice_drawn
    check "$wm: and the strip" strip_drawn

    # The cook goes back to typing, then reaches the notice from the keyboard.
    xdotool windowactivate --sync "$editor" 2>/dev/null
    check "$wm: the editor has the keyboard" has_keyboard "$editor"
    if [ "$wm" = kwin ] && kwin_major_at_least 6; then
        # KWin 6 leaves its shortcuts, Alt+Tab among them, to Plasma's shortcut service, which
        # a bare session does not start.
        echo "note: $wm: no window switcher in a bare KWin 6 session; the notice is clicked"
        confirm "$notice"
        check "$wm: \"확인\" closes the notice" gone "$notice"
    else
        check "$wm: the window switcher reaches the notice" reached_by_switcher "$notice"
        xdotool key Return
        check "$wm: Return closes the notice" gone "$notice"
    fi
    check "$wm: the keyboard goes back to the editor" has_keyboard "$editor"

    one_strip "$wm"

    strip_menu 4 # "종료"
    ended=$(seconds_to_end "$timer_pid" "$chosen")
    check "$wm: after the alarm \"종료\" ends the program within 0.5 s ($ended s)" \
        at_most "$ended" 0.5

    # The menu is open from the keyboard at time-up: it stays open, with the keyboard, and its
    # "옵션..." opens the options dialog, the first of this run, where it stays. A click on the
    # strip the dialog blocks brings the dialog forward; closing the notice gives the dialog the
    # keyboard.
    start_timer || { end_desktop; return; }
    check "$wm: a second countdown starts" countdown_of_five_seconds
    activate_strip
    xdotool key shift+F10
    notice=$(wait_for_notice)
    check "$wm: the notice opens with the menu open" test -n "$notice"
    [ -n "$notice" ] || { end_desktop; return; }
    sleep 0.6
    xdotool key Down Return # from "타이머 설정" to "옵션..."
    options=$(wait_for_window "옵션...")
    check "$wm: the menu kept the keyboard: its \"옵션...\" opens the options dialog" \
        test -n "$options"
    [ -n "$options" ] || { end_desktop; return; }
    local first
    first=$(client "$options")
    sleep 1
    check "$wm: the dialog does not move after it appears ($first, then $(client "$options"))" \
        test "$(client "$options")" = "$first"
    activate_strip
    check "$wm: a click on the strip it blocks brings the dialog forward with the keyboard" \
        has_keyboard "$options"
    check "$wm: the dialog is above the strip" stacked_above "$options" "$window"
    confirm "$notice"
    check "$wm: \"확인\" closes the notice" gone "$notice"
    check "$wm: the keyboard goes to the options dialog" has_keyboard "$options"
    xdotool key Escape
    check "$wm: Esc closes the dialog" gone "$options"
    strip_menu 3 # "프로그램 정보"
    about=$(wait_for_window "프로그램 정보")
    check "$wm: About opens from the keyboard" test -n "$about"
    xdotool key space
    check "$wm: Space closes About" gone "$about"

    term_sent=$(now)
    kill -TERM "$timer_pid"
    ended=$(seconds_to_end "$timer_pid" "$term_sent")
    check "$wm: after the alarm SIGTERM ends the program within 0.5 s ($ended s)" \
        at_most "$ended" 0.5
    end_desktop
}

# DESKTOPS: some of them, by name, to try one alone.
for wm in ${DESKTOPS:-openbox kwin mutter xfwm4}; do
    case $wm in
    openbox) desktop openbox openbox ;;
    kwin) desktop kwin kwin_x11 ;;
    mutter) desktop mutter mutter --x11 --replace --sm-disable ;;
    xfwm4) desktop xfwm4 xfwm4 --replace ;;
    esac
done

finish
