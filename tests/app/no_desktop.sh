#!/usr/bin/env bash
# Started where no desktop answers: one line that says why, status 1, and no file touched.
# Usage: no_desktop.sh <tivoro-timer binary>
binary=$1
source "$(dirname "$0")/../support/program.sh"

# A display number that no server holds.
free_display=90
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$((free_display + 1))
done


# Each case: a name, the words its one line must hold, then the environment.
refused() {
    local name=$1 words=$2
    shift 2
    # Bounded: a start that hangs fails here rather than holding up the test.
    (cd "$work" && exec timeout -k 1 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" \
        "$work/app/tivoro-timer" >"$work/out" 2>"$work/err")
    local status=$? lines
    lines=$(wc -l <"$work/err")
    [ "$status" -eq 1 ] || fail "$name: status $status"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error"
    grep -qF "$words" "$work/err" || fail "$name: no \"$words\" in: $(cat "$work/err")"
    grep -qF "그래픽 데스크톱" "$work/err" || fail "$name: does not say it needs a desktop"
    [ ! -s "$work/out" ] || fail "$name: wrote to standard output"
    [ "$(ls -A "$work/app")" = tivoro-timer ] || fail "$name: touched its folder: $(ls -A "$work/app")"
    echo "checked: $name: $(cat "$work/err")"
}

refused "no display at all" "DISPLAY도 WAYLAND_DISPLAY도"
refused "an X display that does not answer" "\":$free_display\"(DISPLAY)" DISPLAY=:$free_display
# Which of the two a Wayland-only session gets depends on whether Qt's Wayland plugin is there.
if compgen -G "$(qtpaths6 --query QT_INSTALL_PLUGINS)/platforms/libqwayland*.so" >/dev/null; then
    refused "a Wayland display that does not answer" "\"nowhere-0\"(WAYLAND_DISPLAY)" \
        WAYLAND_DISPLAY=nowhere-0 XDG_RUNTIME_DIR="$work"
else
    refused "Wayland without Qt's Wayland plugin" "qt6-wayland" \
        WAYLAND_DISPLAY=nowhere-0 XDG_RUNTIME_DIR="$work"
fi
# Displays that take the connection and never answer: a listener on a display's socket and
# one on a display's TCP port, both silent. The listener picks a number free for both.
listener_pid=
silent_socket=
trap '[ -n "$listener_pid" ] && kill "$listener_pid"; [ -n "$silent_socket" ] && rm -f "$silent_socket"; cleanup' EXIT
mkdir -p /tmp/.X11-unix
coproc listener {
    exec python3 -c '
import os, socket, sys, time
for number in range(140, 400):
    path = "/tmp/.X11-unix/X%d" % number
    if os.path.exists(path) or os.path.exists("/tmp/.X%d-lock" % number):
        continue
    tcp = socket.socket()
    try:
        tcp.bind(("127.0.0.1", 6000 + number))
    except OSError:
        continue
    tcp.listen(8)
    local = socket.socket(socket.AF_UNIX)
    local.bind(path)
    local.listen(8)
    print(number, flush=True)
    time.sleep(600)
sys.exit(1)
'
}
listener_pid=$listener_PID
read -r silent_display <&"${listener[0]}"
if [ -n "$silent_display" ]; then
    silent_socket=/tmp/.X11-unix/X$silent_display
    refused "an X display that takes the connection and never answers" \
        "\":$silent_display\"(DISPLAY)" DISPLAY=:$silent_display
    refused "an X display over TCP that never answers" \
        "\"127.0.0.1:$silent_display\"(DISPLAY)" DISPLAY=127.0.0.1:$silent_display
else
    fail "no silent listener could start"
fi
kill "$listener_pid"
wait "$listener_pid" 2>/dev/null
listener_pid=
rm -f "$silent_socket"
silent_socket=
refused "a platform of the user's that cannot start" "\"nosuch\"(QT_QPA_PLATFORM)" \
    QT_QPA_PLATFORM=nosuch

# The user's own platform choice needs no display, and the program runs as usual.
(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    "$work/app/tivoro-timer" >"$work/out" 2>&1) &
pid=$!
within 50 catches_sigterm
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "offscreen by the user's choice: status $status; $(cat "$work/out")"
[ -e "$settings" ] || fail "offscreen by the user's choice: nothing saved"

echo "$failures failed"
[ "$failures" -eq 0 ]
