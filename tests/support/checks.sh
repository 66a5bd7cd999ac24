# Shared by the scripts that check installed files: sourced, never run.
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
        failures=$((failures + 1))
        echo "FAILED: $what"
    fi
}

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
