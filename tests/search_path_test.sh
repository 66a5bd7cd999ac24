#!/usr/bin/env bash
# No library is loaded from the folder the program is started in: its search path holds no empty
# or relative entry, and a library planted there under the name of one it links never runs.
# Usage: search_path_test.sh <tivoro-timer binary> <planted library>
binary=$1
planted=$2
source "$(dirname "$0")/support/program.sh"

check "the search path has only absolute entries: [$(search_path "$binary")]" \
    absolute_search_path "$binary"

mkdir "$work/cwd"
cp "$planted" "$work/cwd/libxcb.so.1"
(cd "$work/cwd" && QT_QPA_PLATFORM=offscreen exec "$work/app/tivoro-timer" >"$work/log" 2>&1) &
pid=$!
check "the program starts from that folder" within 50 catches_sigterm
check "a libxcb.so.1 in the working folder never runs" test ! -e "$work/cwd/planted-library-ran"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
finish
