#!/usr/bin/env bash
# Builds the timer (installing what is missing) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "$root/build/tivoro-timer" "$@"
