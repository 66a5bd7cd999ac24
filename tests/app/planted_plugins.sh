#!/usr/bin/env bash
# A Qt plugin planted in the program's folder is never loaded: here a platform theme that leaves
# a mark when Qt makes it, beside a program whose folder others may add to, started with the
# theme asked for by name.
# Usage: planted_plugins.sh <tivoro-timer binary> <planted theme plugin>
binary=$1
plugin=$2
source "$(dirname "$0")/../support/program.sh"

mkdir "$work/app/platformthemes"
cp "$plugin" "$work/app/platformthemes/"
chmod 1777 "$work/app"
mark=$work/mark

start() { # where from, then the environment: the program ends itself once it has started
    local from=$1
    shift
    rm -f "$mark"
    (cd "$from" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        QT_QPA_PLATFORMTHEME=planted PLANTED_MARK="$mark" "$@" "$work/app/tivoro-timer" \
        >"$work/out" 2>&1) &
    pid=$!
    within 100 catches_sigterm || fail "the program did not start: $(cat "$work/out")"
    kill "$pid"
    wait "$pid"
    pid=
}

start /
check "a theme planted beside the program is not loaded" test ! -e "$mark"
start "$work/app"
check "nor when started from its own folder" test ! -e "$mark"
start / QT_PLUGIN_PATH="$work/app"
check "nor when QT_PLUGIN_PATH names that folder" test ! -e "$mark"
# The same plugin, in a folder of its own that whoever starts the program names, is loaded: the
# mark is what a loaded plugin leaves.
mkdir -p "$work/chosen/platformthemes"
cp "$plugin" "$work/chosen/platformthemes/"
start / QT_PLUGIN_PATH="$work/chosen"
check "a plugin in a folder named by QT_PLUGIN_PATH is loaded" test -e "$mark"

finish
