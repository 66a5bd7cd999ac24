#!/usr/bin/env bash
# Installs into a fresh prefix, starts the program by its launcher from elsewhere, validates the
# desktop entry and the software centres' metadata, then uninstalls: only the settings file the
# program wrote may stay.
# Usage: install_test.sh <build dir>
set -uo pipefail
build=$1
source=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
source "$source/tests/support/checks.sh"
: "${ICON_SIZES:?the icon sizes the build draws, set by ctest}"

# A folder the user already had stays; the ones the install makes go with the uninstall.
mkdir -p "$prefix/share/applications"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }
listed() { (cd "$prefix" && find . \( -type f -o -type l \) | LC_ALL=C sort | tr '\n' ' '); }
icons=
for size in $(printf '%s\n' $ICON_SIZES | LC_ALL=C sort); do
    icons+="./share/icons/hicolor/${size}x${size}/apps/tivoro-timer.png "
done
metainfo=./share/metainfo/kr.tivoro.timer.metainfo.xml
check "the install holds the program, its sound, the launcher, the desktop entry, the icons and the metadata" test \
    "$(listed)" = "./bin/tivoro-timer ./lib/tivoro-timer/timedone.wav ./lib/tivoro-timer/tivoro-timer ./share/applications/tivoro-timer.desktop $icons$metainfo "
check "each icon is drawn at its own size" bash -c "for s in $ICON_SIZES; do
    identify -format '%wx%h' \"$prefix/share/icons/hicolor/\${s}x\${s}/apps/tivoro-timer.png\" | grep -qx \${s}x\${s} || exit 1; done"
check "the desktop entry is valid" desktop-file-validate "$prefix/share/applications/tivoro-timer.desktop"

# The whole tree too: its launchable must be the desktop entry installed.
issues=$(appstream_issues validate --no-net --pedantic "$prefix/$metainfo"
    appstream_issues validate-tree --no-net --pedantic "$prefix")
check "the metadata passes the AppStream validator${issues:+: $issues}" test -z "$issues"
# Each screenshot the metadata names is one the sources publish.
homepage=$(sed -n 's|^TIVORO_HOMEPAGE:STRING=||p' "$build/CMakeCache.txt")
homepage=${homepage%/}/
shots=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$prefix/$metainfo")
published() {
    [ "$(wc -l <<<"$shots")" -eq 2 ] || return 1
    local url
    for url in $shots; do
        [[ $url == "$homepage"screenshots/* ]] && [ -f "$source/docs/${url#"$homepage"}" ] || return 1
    done
}
check "its two screenshots are files in docs/screenshots/" published

# Nothing is ever loaded from the folder it is started in.
program=$prefix/lib/tivoro-timer/tivoro-timer
check "the installed program's search path has only absolute entries: [$(search_path "$program")]" \
    absolute_search_path "$program"
planted=$(mktemp -d)
trap 'rm -rf "$prefix" "$planted"' EXIT
cp "$build/tests/libtivoro-planted-library.so" "$planted/libxcb.so.1"

# Started by name from another folder, it keeps its settings beside the real executable.
(cd "$planted" && HOME=$prefix QT_QPA_PLATFORM=offscreen exec "$prefix/bin/tivoro-timer" >"$prefix/log" 2>&1) &
pid=$!
within 100 catches_sigterm "$pid"
kill -TERM "$pid"
check "the launcher starts the program and a signal ends it" within 50 exited "$pid"
wait "$pid" 2>/dev/null
check "a libxcb.so.1 in its working folder never ran" test ! -e "$planted/planted-library-ran"
check "the settings land beside the executable" test -f "$prefix/lib/tivoro-timer/TivoroTimer.ini"
rm -f "$prefix/log"

check "the uninstall runs" cmake --build "$build" --target uninstall >/dev/null
everything() { (cd "$prefix" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' '); }
check "uninstalling leaves only the settings file" test \
    "$(everything)" = "./lib ./lib/tivoro-timer ./lib/tivoro-timer/TivoroTimer.ini ./share ./share/applications "
rm "$prefix/lib/tivoro-timer/TivoroTimer.ini"
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake --build "$build" --target uninstall >/dev/null
check "without settings nothing is left but the folder that was there before" test \
    "$(everything)" = "./share ./share/applications "
finish
