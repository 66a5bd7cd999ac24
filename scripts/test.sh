#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
echo "Set up and built in $SECONDS s"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
