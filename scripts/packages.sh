# Sourced, never run: installs Debian packages, as root or through sudo.
# The package lists: what building and running the program needs, and what only the tests,
# the benchmarks and the package build add. The second list holds a sound server, X servers and
# the window managers of three desktops, which have no place on a desktop that only runs the
# timer.
program_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libcanberra-dev libxcb1-dev
    fonts-nanum qt6-translations-l10n libcanberra-pulse sound-theme-freedesktop
)
test_packages=(
    libgtest-dev libgmock-dev qt6-base-private-dev libxtst-dev
    xvfb xauth openbox xdotool x11-utils imagemagick python3-xlib
    pulseaudio pulseaudio-utils sox
    dbus at-spi2-core python3-pyatspi
    desktop-file-utils appstream debhelper lintian
    valgrind
    kwin-x11 breeze mutter xfwm4 wmctrl
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named packages that are missing, without their recommendations.
install_missing() { # package...
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    # Passed as an argument: sudo drops the caller's environment.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}
