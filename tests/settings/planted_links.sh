#!/usr/bin/env bash
# The real program run by root where another user (nobody) planted links and folders: root's
# settings go to its own folder or to a write error on standard error, and nothing of root's that
# the links name is read, made or changed.
# Usage: planted_links.sh <tivoro-timer binary>
binary=$1
source "$(dirname "$0")/../support/program.sh"
if [ "$(id -u)" != 0 ]; then
    echo "needs root to plant as another user"
    exit 77
fi

as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

chmod 755 "$work"
roots=$work/root # root's own folder and a file the other user may not read
secret=$roots/secret.ini
own=$work/root-config # root's own settings folder
home=$work/home # the other user's
mv "$work/app/tivoro-timer" "$work/tivoro-timer"

# What the links might reach: every entry of root's folder with its owner, mode and bytes.
roots_state() {
    find "$roots" -printf '%p %u %m %s\n' | sort
    md5sum "$secret"
}

# Each case: a name, then "own" (saved in root's own folder) or the file the error names, then
# the environment; the caller has laid out the places.
ended() {
    local name=$1 expected=$2
    shift 2
    local before
    before=$(roots_state)
    (cd / && exec env -u DISPLAY -u WAYLAND_DISPLAY "$@" QT_QPA_PLATFORM=offscreen \
        "$work/app/tivoro-timer" >"$work/out" 2>"$work/err") &
    pid=$!
    if ! within 100 catches_sigterm; then
        fail "$name: the program did not start: $(cat "$work/err")"
        return
    fi
    kill -TERM "$pid"
    wait "$pid"
    pid=
    [ "$(roots_state)" = "$before" ] || fail "$name: root's folder changed: $(roots_state)"
    if [ "$expected" = own ]; then
        grep -q $'^MainX=200\r$' "$own/tivoro-timer/TivoroTimer.ini" 2>/dev/null ||
            fail "$name: nothing saved in root's own folder: $(cat "$work/err")"
        ! grep -q 'Unable to write' "$work/err" || fail "$name: $(cat "$work/err")"
    else
        grep -qxF "tivoro-timer: Unable to write to $expected." "$work/err" ||
            fail "$name: no write error for $expected: $(cat "$work/err")"
    fi
    echo "checked: $name"
}

# A fresh layout; the program's folder is owner:mode.
lay_out() {
    rm -rf "$work/app" "$roots" "$own" "$home"
    mkdir -m 755 "$roots" "$work/app" "$home"
    mkdir -m 700 "$own"
    printf '[Data]\r\nMainX=7\r\n' >"$secret"
    chmod 640 "$secret"
    cp "$work/tivoro-timer" "$work/app/"
    chown "$1" "$work/app" "$home"
    chown root "$work/app/tivoro-timer"
    chmod "$2" "$work/app"
    chown nobody "$home"
}

lay_out nobody 755
as_nobody ln -s "$secret" "$work/app/TivoroTimer.ini"
ended "the program's folder is another user's, with a link to root's file" own \
    XDG_CONFIG_HOME="$own"

lay_out nobody 755
as_nobody ln -s "$roots/made.ini" "$work/app/TivoroTimer.ini"
ended "the same with a link to nothing yet" own XDG_CONFIG_HOME="$own"

lay_out root 555
as_nobody mkdir -p "$home/config/tivoro-timer"
as_nobody ln -s "$secret" "$home/config/tivoro-timer/TivoroTimer.ini"
ended "a read-only program folder and the other user's XDG_CONFIG_HOME (sudo -E)" \
    "$home/config/tivoro-timer/TivoroTimer.ini" XDG_CONFIG_HOME="$home/config"

lay_out root 555
as_nobody mkdir "$home/config"
as_nobody ln -s "$roots" "$home/config/tivoro-timer"
ended "the other user's settings folder is a link into root's folder" \
    "$home/config/tivoro-timer/TivoroTimer.ini" XDG_CONFIG_HOME="$home/config"

lay_out root 555
as_nobody mkdir -p "$home/.config/tivoro-timer"
as_nobody ln -s "$secret" "$home/.config/tivoro-timer/TivoroTimer.ini"
ended "no XDG_CONFIG_HOME and the other user's HOME" \
    "$home/.config/tivoro-timer/TivoroTimer.ini" -u XDG_CONFIG_HOME HOME="$home"

# A link of root's own, made there earlier, in a folder of the other user's, who may swap it.
lay_out root 555
ln -s "$roots" "$home/config"
ended "root's own link in the other user's folder" \
    "$home/config/tivoro-timer/TivoroTimer.ini" XDG_CONFIG_HOME="$home/config"

echo "$failures failed"
[ "$failures" -eq 0 ]
