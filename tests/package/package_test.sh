#!/usr/bin/env bash
# The Debian package, seen from outside. "build" makes it once with scripts/package.sh; each
# other step checks that one file.
# Usage: package_test.sh <step> <folder for the package> <the project's version>
#   step: build, lintian, contents, fields, apt, metadata or start
set -uo pipefail
step=$1
folder=$2
version=$3
source=$(cd "$(dirname "$0")/../.." && pwd)
source "$source/tests/support/checks.sh"
deb=$folder/tivoro-timer_${version}_$(dpkg --print-architecture).deb
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    chmod -R u+w "$scratch"
    rm -rf "$scratch"
}
trap cleanup EXIT

if [ "$step" = build ]; then
    # Installing packages is no test's business.
    if ! unmet=$(dpkg-checkbuilddeps "$source/debian/control" 2>&1); then
        echo "$unmet"
        echo "scripts/setup.sh installs the packaging tools"
        exit 1
    fi
    rm -rf "$folder"
    "$source/scripts/package.sh" "$folder" || exit 1
    check "the package is named for the project's version and this machine's architecture" \
        test -f "$deb"
    finish
    exit
fi
[ -f "$deb" ] || { echo "$deb is missing: the package_build test makes it"; exit 1; }

case $step in
lintian)
    # Info tags are listed, and only errors and warnings fail.
    check "lintian finds no error and no warning" lintian --display-info --fail-on error,warning "$deb"
    ;;

contents)
    listing=$(dpkg-deb -c "$deb" | awk '{ print $1, $2, substr($0, index($0, "./")) }' | LC_ALL=C sort)
    expected=$(
        {
            for dir in usr usr/bin usr/lib usr/lib/tivoro-timer usr/share usr/share/applications \
                usr/share/doc usr/share/doc/tivoro-timer usr/share/icons usr/share/icons/hicolor \
                usr/share/man usr/share/man/man1 usr/share/metainfo; do
                echo "drwxr-xr-x root/root ./$dir/"
            done
            echo "drwxr-xr-x root/root ./"
            for size in $ICON_SIZES; do
                echo "drwxr-xr-x root/root ./usr/share/icons/hicolor/${size}x$size/"
                echo "drwxr-xr-x root/root ./usr/share/icons/hicolor/${size}x$size/apps/"
                echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/tivoro-timer.png"
            done
            echo "lrwxrwxrwx root/root ./usr/bin/tivoro-timer -> ../lib/tivoro-timer/tivoro-timer"
            echo "-rwxr-xr-x root/root ./usr/lib/tivoro-timer/tivoro-timer"
            for file in lib/tivoro-timer/timedone.wav share/applications/tivoro-timer.desktop \
                share/doc/tivoro-timer/changelog.gz share/doc/tivoro-timer/copyright \
                share/man/man1/tivoro-timer.1.gz share/metainfo/kr.tivoro.timer.metainfo.xml; do
                echo "-rw-r--r-- root/root ./usr/$file"
            done
        } | LC_ALL=C sort
    )
    check "the package holds exactly the program, its sound, the link, the desktop entry, the icons, the metadata and the documents" \
        test "$listing" = "$expected"
    [ "$listing" = "$expected" ] || diff <(echo "$expected") <(echo "$listing")
    ;;

fields)
    field() { dpkg-deb -f "$deb" "$1"; }
    check "it is tivoro-timer $version for $(dpkg --print-architecture)" test \
        "$(field Package) $(field Version) $(field Architecture)" = \
        "tivoro-timer $version $(dpkg --print-architecture)"
    depends=$(field Depends)
    echo "Depends: $depends"
    check "it depends on the Nanum fonts and on the Qt and C++ libraries the program links" \
        bash -c "grep -q 'fonts-nanum' <<<'$depends' && grep -q 'libqt6widgets6 (>= ' <<<'$depends' &&
            grep -q 'libstdc++6 (>= ' <<<'$depends' && grep -q 'libc6 (>= ' <<<'$depends'"
    # The program opens libcanberra itself at the first alarm; a silent timer still counts.
    check "libcanberra is recommended, not depended on" bash -c "! grep -q canberra <<<'$depends'"
    check "it recommends the sound library, its PulseAudio module, the sound theme and Qt's translations" \
        test "$(field Recommends)" = \
        "libcanberra0, libcanberra-pulse, sound-theme-freedesktop, qt6-translations-l10n"
    changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tivoro-timer/changelog.gz | zcat)
    check "its changelog has one entry, for $version" \
        test "$(grep -c '^tivoro-timer (' <<<"$changelog") $(head -1 <<<"$changelog" | cut -d' ' -f2)" \
        = "1 ($version)"
    ;;

apt)
    report=$(apt-get install --simulate "$deb" 2>&1)
    status=$?
    echo "$report"
    check "apt resolves its dependencies here" test "$status" -eq 0
    check "apt would install this file" \
        grep -qE "^Inst tivoro-timer .*\($version |tivoro-timer is already the newest version \($version\)" \
        <<<"$report"
    ;;

metadata)
    dpkg-deb -x "$deb" "$scratch/root"
    check "the installed desktop entry is valid" \
        desktop-file-validate "$scratch/root/usr/share/applications/tivoro-timer.desktop"
    issues=$(appstream_issues validate --no-net --pedantic \
        "$scratch/root/usr/share/metainfo/kr.tivoro.timer.metainfo.xml"
        appstream_issues validate-tree --no-net --pedantic "$scratch/root/usr")
    check "the installed metadata passes the AppStream validator${issues:+: $issues}" test -z "$issues"
    check "the metadata names the MIT licence and this release" grep -qz \
        "<project_license>MIT</project_license>.*<release version=\"$version\"" \
        "$scratch/root/usr/share/metainfo/kr.tivoro.timer.metainfo.xml"
    ;;

start)
    # An ordinary user, who cannot write the program's folder: nobody when run as root.
    chmod 755 "$scratch"
    dpkg-deb -x "$deb" "$scratch/root"
    mkdir -p "$scratch/home"
    user=()
    if [ "$(id -u)" -eq 0 ]; then
        chown 65534:65534 "$scratch/home"
        user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    else
        chmod a-w "$scratch/root/usr/lib/tivoro-timer"
    fi
    program=$scratch/root/usr/lib/tivoro-timer
    check "the user cannot write the program's folder" \
        "${user[@]}" bash -c "! test -w '$program'"

    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 20 number <&"$displayfd" || { echo "Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }

    config=$scratch/home/config
    shown() { DISPLAY=:$number xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; }
    launch() {
        (cd / && exec env -i PATH=/usr/bin:/bin DISPLAY=":$number" HOME="$scratch/home" \
            XDG_CONFIG_HOME="$config" LANG=C.UTF-8 "${user[@]}" "$scratch/root/usr/bin/tivoro-timer" \
            >"$scratch/timer.log" 2>&1) &
        pid=$!
        pids+=("$pid")
        within 100 shown_or_ended
        shown
    }
    shown_or_ended() { shown || exited "$pid"; }
    # The X server here now and then refuses one client; only a start that died of that alone
    # is tried again.
    for attempt in 1 2 3; do
        launch && break
        grep -q '(DISPLAY)' "$scratch/timer.log" || break
        echo "retrying a start refused by the X server ($attempt)"
    done
    check "started by its link in /usr/bin, the program shows its strip" shown
    # It saves as it ends.
    kill -TERM "$pid"
    check "a signal ends it" within 50 exited "$pid"
    settings=$config/tivoro-timer/TivoroTimer.ini
    check "its settings are in the user's XDG_CONFIG_HOME" grep -q '^ShowMsgWindow=1' "$settings"
    check "they belong to the user" test "$(stat -c %u "$settings")" = \
        "$("${user[@]}" id -u)"
    check "nothing was written beside the program" \
        test "$(ls -A "$program" | tr '\n' ' ')" = "timedone.wav tivoro-timer "
    [ "$failures" -eq 0 ] || cat "$scratch/timer.log"
    ;;

*)
    echo "unknown step $step"
    exit 1
    ;;
esac
finish
