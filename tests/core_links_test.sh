#!/usr/bin/env bash
# The tests of the logic without windows load Qt Core and no Qt library that draws.
# Usage: core_links_test.sh <core test executable>
set -uo pipefail
libraries=$(ldd "$1") || exit 1
if ! grep -q 'libQt6Core\.so' <<<"$libraries"; then
    echo "ldd did not list Qt Core for $1:" >&2
    echo "$libraries" >&2
    exit 1
fi
if grep -E 'libQt6(Gui|Widgets)\.so' <<<"$libraries" >&2; then
    echo "$1 links the libraries above, which need a display" >&2
    exit 1
fi
