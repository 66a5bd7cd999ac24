# The tally of checks, shared by the scripts that check installed files and, through
# program.sh, by those that drive the program: sourced, never run.
set -uo pipefail
passes=0
failures=0

check() { # description, then a command that must succeed; fails as the command does
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        fail "$what"
        return 1
    fi
}

fail() { # what failed, as the script itself found it
    failures=$((failures + 1))
    echo "FAILED: $*"
}

# The tally; its status is the script's verdict.
finish() {
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# Every wait is bounded. WAIT_FACTOR (a whole number, 1 unless set) multiplies every bound, and
# the pauses of the gestures in desktop.sh, for a program run many times slower, as under callgrind.
within() { # tenths of a second, then a command that must come to succeed
    local tenths=$(($1 * ${WAIT_FACTOR:-1}))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

exited() { # pid: the process has ended; one that is not yet reaped still takes signals
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    stat=${stat##*) } # the state follows the name, which may hold spaces and brackets
    [ "${stat%% *}" = Z ]
}

is_program() { # pid: the process has become the program; until the forked shell has exec'd
    # it, the process is that shell, which holds the script's own handlers
    local exe
    exe=$(readlink "/proc/$1/exe" 2>/dev/null) || return 1
    exe=${exe% (deleted)}
    [ "${exe##*/}" = tivoro-timer ]
}

catches_sigterm() { # [pid, default $pid]: the program's handler is in place once bit 15 of its
    # SigCgt is set
    local mask process=${1:-$pid}
    is_program "$process" || return 1
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$process/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}

# Every issue the AppStream validator finds, down to its pedantic hints; nothing when it finds
# none. AppStream before 1.0 (Debian 12's 0.16) does not know the developer element that 1.0 asks
# for in place of developer_name, and only notes it as unknown.
appstream_issues() { # appstreamcli's arguments
    local report known='^$'
    report=$(appstreamcli "$@" 2>&1) || { echo "$report"; return; }
    [[ "$(appstreamcli --version)" =~ version:\ 0\. ]] && known=': unknown-tag developer$'
    grep -E '^ *[EWIP]: ' <<<"$report" | grep -Ev "$known"
}

search_path() { # binary: its RPATH and RUNPATH as written, entries apart by colons
    readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p' | paste -sd:
}
# An empty entry means the working folder, a relative one a folder below it.
absolute_search_path() { # binary
    local entries
    entries=$(search_path "$1")
    [ -z "$entries" ] || ! tr ':' '\n' <<<"$entries" | grep -qv '^/'
}
