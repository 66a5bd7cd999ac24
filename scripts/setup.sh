#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Usage: scripts/setup.sh            everything: the program, the tests and the benchmarks
#        scripts/setup.sh --program  the program alone, and only the packages it needs
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
build=$root/build

configure() { # cmake options; a build folder keeps its generator and build type
    local options=("$@")
    [ -f "$build/CMakeCache.txt" ] || options+=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
}

if [ "${1:-}" = --program ]; then
    install_missing "${program_packages[@]}"
    # A build folder set up for the tests serves as it is; a new one leaves them out, since
    # they need GoogleTest.
    [ -f "$build/CMakeCache.txt" ] || configure -DBUILD_TESTING=OFF
    cmake --build "$build" --target tivoro-timer -j "$(nproc)"
    exit
fi

install_missing "${program_packages[@]}" "${test_packages[@]}"
grep -qx 'BUILD_TESTING:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null || configure -DBUILD_TESTING=ON
cmake --build "$build" -j "$(nproc)"
