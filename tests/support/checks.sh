# The tally of checks, shared by the scripts that check installed files and, through
# program.sh, by those that drive the program: sourced, never run.
set -uo pipefail
passes=0
failures=0

check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
        echo "ok: $what"
    else
        fail "$what"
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

# Every issue the AppStream validator finds, down to its pedantic hints; nothing when it finds
# none.
appstream_issues() { # appstreamcli's arguments
    local report
    report=$(appstreamcli "$@" 2>&1) || { echo "$report"; return; }
    grep -E '^ *[EWIP]: ' <<<"$report"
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
