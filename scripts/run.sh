#!/usr/bin/env bash
# Builds the timer (installing what it needs that is missing) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --program
exec "$root/build/tivoro-timer" "$@"
