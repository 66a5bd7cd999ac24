#!/usr/bin/env bash
# Which packages the set-up installs, on a machine that has none of them: apt-get, sudo and cmake
# are replaced by recorders. Running the timer must bring none of the test tools (among them a
# second sound server), setting up for the tests all of them.
# Usage: setup_test.sh
set -uo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
source "$source/tests/support/checks.sh"
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
test_tools=(xvfb xauth openbox xdotool x11-utils imagemagick python3-xlib pulseaudio
    pulseaudio-utils sox desktop-file-utils appstream debhelper lintian libgtest-dev dbus at-spi2-core
    python3-pyatspi kwin-x11 breeze mutter xfwm4 wmctrl)

printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.log"\n' "$stubs" >"$stubs/apt-get"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$stubs" >"$stubs/cmake"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*
requested() { sed -n 's/^install .*--no-install-recommends //p' "$stubs/apt-get.log" | tr ' ' '\n'; }
none_of_the_test_tools() {
    local tool
    for tool in "${test_tools[@]}"; do
        requested | grep -qx "$tool" && { echo "would install $tool"; return 1; }
    done
    return 0
}
all_of_the_test_tools() {
    local tool
    for tool in "${test_tools[@]}"; do
        requested | grep -qx "$tool" || { echo "would not install $tool"; return 1; }
    done
    return 0
}

# Without a display the program says so and ends at once.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$stubs:$PATH" \
    "$source/scripts/run.sh" >/dev/null 2>&1
check "run.sh installs the build tools, Qt's headers and the fonts" \
    bash -c "grep -qw qt6-base-dev '$stubs/apt-get.log' && grep -qw fonts-nanum '$stubs/apt-get.log'"
check "run.sh installs none of the test tools" none_of_the_test_tools
check "run.sh builds the program alone" grep -q -- '--build .* --target tivoro-timer' "$stubs/cmake.log"

rm -f "$stubs"/*.log
PATH="$stubs:$PATH" "$source/scripts/setup.sh" >/dev/null 2>&1
check "the set-up for the tests installs every test tool" all_of_the_test_tools
finish
