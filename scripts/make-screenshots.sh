#!/usr/bin/env bash
# Takes the README's and the software centres' screenshots afresh from the built program under a
# private Xvfb and openbox: the strip counting down with its menu open, the time selection
# dialog, the notice in its corner and the options dialog. Each is cropped to its windows with a
# small margin and written to docs/screenshots/ as a small PNG.
# Usage: scripts/make-screenshots.sh [build dir, default build/]
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd) || exit 1
binary=$build/tivoro-timer
sound=$build/timedone.wav
out=$root/docs/screenshots
for file in "$binary" "$sound"; do
    [ -e "$file" ] || { echo "$file is missing: build the program first"; exit 1; }
done
READTIME=$build/tests/tivoro-readtime
source "$root/tests/x11/lib.sh" "$binary" "$sound"
mkdir -p "$out"

screen_width=1024
screen_height=720
margin=12
start_display "${screen_width}x${screen_height}"
# A calm desktop behind the windows, which shows in the margins.
display -window root -size "${screen_width}x${screen_height}" xc:'#c9d3dc' 2>/dev/null

capture() { # file to write; prints nothing
    import -window root "$1" 2>/dev/null
}

# Crops a capture to the box around the given rectangles ("x y width height" each) and a margin,
# and keeps it as an 8-bit palette PNG when no eye could tell (45 dB or better): a third of the
# bytes.
save() { # capture, name, rectangle...
    local capture=$1 name=$2
    shift 2
    local left=$screen_width top=$screen_height right=0 bottom=0 x y w h
    for rectangle in "$@"; do
        read -r x y w h <<<"$rectangle"
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    left=$((left > margin ? left - margin : 0))
    top=$((top > margin ? top - margin : 0))
    right=$((right + margin < screen_width ? right + margin : screen_width))
    bottom=$((bottom + margin < screen_height ? bottom + margin : screen_height))
    local cropped=$work/$name-full.png
    convert "$capture" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -strip \
        "$cropped"
    local palette=$work/$name-palette.png psnr
    convert "$cropped" -strip -dither None -colors 256 PNG8:"$palette"
    psnr=$(compare -metric PSNR "$cropped" "$palette" null: 2>&1)
    if [ "$psnr" = inf ] || awk -v p="$psnr" 'BEGIN { exit !(p >= 45) }'; then
        cp "$palette" "$out/$name.png"
    else
        cp "$cropped" "$out/$name.png"
    fi
    echo "$out/$name.png: $(identify -format '%wx%h %[type]' "$out/$name.png"), $(stat -c %s "$out/$name.png") bytes"
}

# The strip where the pictures want it, the notice in the bottom-left corner.
printf '[Control]\r\nShowMsgWindow=1\r\nReplaySound=0\r\n[Data]\r\nMainX=60\r\nMainY=60\r\nMsgWindowPosition=0\r\n' \
    >"$settings"
start_timer || exit 1

# The dialog with 3분 and +30초 pressed: 03:30.
open_dialog || { echo "the time selection dialog did not open"; exit 1; }
press_in_dialog 112 176 # "3분"
press_in_dialog 340 360 # "+30초"
xdotool mousemove $((dx + 216)) $((dy + 450)) # the pointer out of the picture
sleep 0.3
capture "$work/dialog.png"
save "$work/dialog.png" dialog "$(frame "$dialog")"
press_in_dialog 216 408 # "타이머 시작"
sleep 1.5

# The strip counting, its menu opened at its bottom right corner so that it hides none of the
# strip, taken while the colon shows.
read -r x y w h < <(geometry)
xdotool mousemove $((x + w - 4)) $((y + h - 4)) click 3
sleep 0.5
menu=$(xdotool search --onlyvisible --pid "$timer_pid" 2>/dev/null | grep -vx "$window" | head -1)
[ -n "$menu" ] || { echo "the strip's menu did not open"; exit 1; }
colon_captured() { # a capture in which the strip shows its colon; any capture without the reader
    capture "$work/menu.png"
    [ -x "$READTIME" ] || return 0
    read_strip_at "$x" "$y" "$w" "$h" "$work/menu.png" | grep -qE '^display=03:[0-9]{2} '
}
within 26 colon_captured
save "$work/menu.png" strip-menu "$x $y $w $h" "$(client "$menu")"
xdotool key Escape
sleep 0.3

# The options dialog as it opens.
open_strip_menu "$x" "$y"
xdotool key Down Down Return
options=$(wait_for_window "옵션...") || { echo "the options dialog did not open"; exit 1; }
sleep 0.3
capture "$work/options.png"
save "$work/options.png" options "$(frame "$options")"
xdotool windowactivate --sync "$options" key Escape 2>/dev/null
sleep 0.3

# Five seconds, then the notice in its corner, taken on its yellow half of the blink.
start_five_seconds || { echo "could not start a countdown"; exit 1; }
notice=$(wait_for_notice)
[ -n "$notice" ] || { echo "the notice did not open"; exit 1; }
sleep 0.6 # the slide
read -r nx ny nw nh < <(client "$notice")
xdotool mousemove $((screen_width / 2)) $((screen_height / 2))
yellow_captured() { # a capture in which the notice shows the yellow half of its blink
    local blue
    capture "$work/notice.png"
    blue=$(convert "$work/notice.png" -crop "${nw}x${nh}+${nx}+${ny}" -format '%[fx:int(100*mean.b)]' info:)
    ((blue < 50))
}
within 15 yellow_captured
save "$work/notice.png" notice "$nx $ny $nw $nh"
