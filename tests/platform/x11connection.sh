#!/usr/bin/env bash
# The X plumbing's tests, on an X server of their own without a window manager.
# Usage: x11connection.sh <x11connection_tests binary>
source "$(dirname "$0")/../support/program.sh"
start_display 640x480 nowm
"$1"
