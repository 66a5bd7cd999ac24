#!/usr/bin/env bash
# The alarm as a cook hears it: a private PulseAudio with a null sink, whose monitor is recorded
# and measured, while the real program counts down 5 s chosen through its menu and dialog.
# Usage: alarm_stage.sh <tivoro-timer binary> <timedone.wav> [folder for screenshots]
source "$(dirname "$0")/lib.sh"
: "${READTIME:?READTIME must name the tivoro-readtime tool}"
start_display

# True when $1 - $2 lies within [$3, $4] seconds.
between() { awk -v d="$(since "$1" "$2")" -v lo="$3" -v hi="$4" 'BEGIN { exit !(d >= lo && d <= hi) }'; }

start_pulse() {
    start_sound_server alarm

    # Every stream that starts on the server, with the time it started.
    mkfifo "$work/events.fifo"
    pactl subscribe >"$work/events.fifo" 2>/dev/null &
    pids+=($!)
    while IFS= read -r line; do
        [[ $line == *"'new' on sink-input"* ]] && now
    done <"$work/events.fifo" >"$work/streams" &
    pids+=($!)
}

stop_pulse() {
    kill "$sound_server_pid"
    wait "$sound_server_pid" 2>/dev/null
    export PULSE_SERVER=unix:$work/pulse/none
}

rec_pid=
record() { # file: records the sink's monitor until stop_recording
    parec -d alarm.monitor --latency-msec=20 --file-format=wav "$work/$1" &
    rec_pid=$!
    pids+=("$rec_pid")
}
stop_recording() {
    kill "$rec_pid"
    wait "$rec_pid" 2>/dev/null
}
peak() { sox "$work/$1" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'; }
loud() { awk -v p="$(peak "$1")" 'BEGIN { exit !(p > 0.1) }'; }
silent() { awk -v p="$(peak "$1")" 'BEGIN { exit !(p < 0.01) }'; }
# Length of the recording from the first to the last sound.
sounding() {
    sox "$work/$1" -n silence 1 0.005 2% reverse silence 1 0.005 2% stat 2>&1 \
        | awk '/Length/ { print $3 }'
}

streams() { wc -l <"$work/streams"; }
stream_started() { [ "$(streams)" -ge "$1" ]; } # number
wait_for_stream() { within $(($2 * 10)) stream_started "$1"; } # number, seconds
stream_time() { sed -n "$1p" "$work/streams"; }
others() { # the program's visible windows besides the strip and the notice
    xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window" \
        | grep -vx "$(xdotool search --onlyvisible --name '^메시지 창$' 2>/dev/null)"
}

# A countdown rings with the default sound, once, and replays every 30 s while the notice is
# open; "확인" ends the replays. The sound library is not looked for in the working folder,
# neither the one it was started in nor its own, which it works in.
start_pulse
printf '[Control]\r\nReplaySound=1\r\n' >"$settings"
: "${PLANTED_LIBRARY:?PLANTED_LIBRARY must name a library that marks the folder it ran in}"
timer_cwd=$work/cwd
mkdir "$timer_cwd"
cp "$PLANTED_LIBRARY" "$timer_cwd/libcanberra.so.0"
cp "$PLANTED_LIBRARY" "$work/app/libcanberra.so.0"
start_timer || exit 1
timer_cwd=
record first.wav
check "the 5 s countdown starts from the menu" start_five_seconds
check "a sound starts at time-up" wait_for_stream 1 8
notice=$(wait_for_window "메시지 창")
check "the notice window opens" test -n "$notice"
appeared=$(now)
shot notice
check "the sound begins within 0.6 s of 5 s after the start ($(since "$(stream_time 1)" "$started") s)" \
    between "$(stream_time 1)" "$started" 4.4 5.6
check "the sound begins within 0.6 s of the notice ($(since "$(stream_time 1)" "$appeared") s)" \
    between "$(stream_time 1)" "$appeared" -0.6 0.6
sleep 4
stop_recording
check "the sound really came out" loud first.wav
check "and not through a libcanberra.so.0 in a working folder" \
    test ! -e "$work/cwd/planted-library-ran" -a ! -e "$work/app/planted-library-ran"
rm "$work/app/libcanberra.so.0"
check "it is the 2 s ring, played once ($(sounding first.wav) s)" \
    awk -v l="$(sounding first.wav)" 'BEGIN { exit !(l > 1.8 && l < 2.5) }'

sleep 20
record replay.wav
check "a replay starts 30 s after the first ring" wait_for_stream 2 12
check "the replay comes 30 s after the first ($(since "$(stream_time 2)" "$(stream_time 1)") s)" \
    between "$(stream_time 2)" "$(stream_time 1)" 29.4 30.6
sleep 3
stop_recording
check "the replay really came out" loud replay.wav

# "확인", at the centre of the button.
read -r nx ny _ < <(geometry "$notice")
xdotool mousemove $((nx + 3 + 232 + 24)) $((ny + 3 + 8 + 16)) click 1
sleep 0.5
check "확인 closes the notice" test -z "$(xdotool search --onlyvisible --name '^메시지 창$' 2>/dev/null)"
record after.wav
sleep 31
stop_recording
check "no replay after the notice closed" test "$(streams)" -eq 2
check "and nothing came out" silent after.wav

# Without "timedone.wav" the desktop's own alert rings.
rm "$work/app/timedone.wav"
record theme.wav
check "a second countdown starts" start_five_seconds
check "a sound starts at time-up without timedone.wav" wait_for_stream 3 8
sleep 3
stop_recording
check "the theme's alert really came out" loud theme.wav
# "종료" from the menu; an alarm that has played holds up the end no more than none does.
read -r x y _ < <(geometry)
open_strip_menu "$x" "$y"
xdotool key Down Down Down Down
quit_sent=$(now)
xdotool key Return
took=$(seconds_to_end "$timer_pid" "$quit_sent")
check "종료 after an alarm ends the program in under 0.5 s ($took s)" at_most "$took" 0.5

# A chosen sound whose open never returns (a pipe nobody writes) silences no alarm, and the end
# does not wait for it.
cp "$sound" "$work/app/timedone.wav"
mkfifo "$work/pipe.wav"
printf '[Data]\r\nUserTimeDoneSound=%s\r\n' "$work/pipe.wav" >"$settings"
start_timer || exit 1
for round in 1 2; do
    check "countdown $round with the pipe as the sound starts" start_five_seconds
    check "a sound starts at time-up $round" wait_for_stream $((3 + round)) 8
    notice=$(wait_for_window "메시지 창")
    appeared=$(now)
    check "the sound begins within 1 s of notice $round ($(since "$(stream_time $((3 + round)))" "$appeared") s)" \
        between "$(stream_time $((3 + round)))" "$appeared" -1 1
    read -r nx ny _ < <(geometry "$notice")
    xdotool mousemove $((nx + 3 + 232 + 24)) $((ny + 3 + 8 + 16)) click 1
    check "확인 closes notice $round" gone "$notice"
done
term_sent=$(now)
kill -TERM "$timer_pid"
took=$(seconds_to_end "$timer_pid" "$term_sent")
check "SIGTERM ends it in under 0.5 s ($took s)" at_most "$took" 0.5

# No sound server at all: time-up is silent, and the program goes on as before.
stop_pulse
start_timer || exit 1
check "a countdown starts without a sound server" start_five_seconds
sleep 5.5
check "the notice opens at time-up" test -n "$(wait_for_window "메시지 창")"
check "the strip shows 00:00" grep -q '^display=00:00 ' < <(read_strip)
check "no message about the sound" test -z "$(others)"
read -r x y _ < <(geometry)
open_strip_menu "$x" "$y" 0.5
check "the menu still opens" test -n "$(others)"
shot no-server
xdotool key Escape
kill -TERM "$timer_pid"
check "and the program ends normally" exited_within 5

finish
