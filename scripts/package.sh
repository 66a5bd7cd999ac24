#!/usr/bin/env bash
# Builds the Debian package tivoro-timer_VERSION_ARCH.deb from this tree with debhelper,
# installing the build dependencies that are missing, and leaves it in dist/.
# Usage: scripts/package.sh [output folder, default dist/]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
mkdir -p "${1:-$root/dist}"
out=$(cd "${1:-$root/dist}" && pwd)

# The version lives in the project() call alone; the release's date beside it in the
# software centres' description.
version=$(sed -nE 's/^project\(TivoroTimer VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
released=$(sed -nE 's/.*<release version="@PROJECT_VERSION@" date="([0-9-]+)".*/\1/p' \
    "$root/res/kr.tivoro.timer.metainfo.xml.in")
[ -n "$version" ] && [ -n "$released" ] || { echo "no version or release date found"; exit 1; }

# Built from a copy: the build writes into debian/ and beside the source folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$work/tivoro-timer-$version
mkdir "$source"
tar -C "$root" --exclude=./.git --exclude='./build*' --exclude=./dist -cf - . | tar -C "$source" -xf -
cat >"$source/debian/changelog" <<CHANGELOG
tivoro-timer ($version) unstable; urgency=medium

  * Release $version.

 -- $(sed -n 's/^Maintainer: //p' "$root/debian/control")  $(LC_ALL=C TZ=UTC date -R -d "$released")
CHANGELOG

# What the build installs stays installed; it is named so that it can be removed again.
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '/^ii/ { print $2 }' | sort; }
before=$(installed)
install_missing dpkg-dev
if ! (cd "$source" && dpkg-checkbuilddeps 2>/dev/null); then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends \
        "$source" >/dev/null
fi
added=$(comm -13 <(echo "$before") <(installed) | tr '\n' ' ')
if [ -n "$added" ]; then
    echo "Installed for the build, and left installed: $added"
    echo "To remove them: sudo apt-mark auto $added&& sudo apt autoremove"
fi

# Only the program's package is kept: no separate debug symbols.
echo "Building the package in $source"
if ! (cd "$source" && DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc -b -J >"$work/build.log" 2>&1); then
    tail -n 60 "$work/build.log"
    echo "the package build failed"
    exit 1
fi
deb=tivoro-timer_${version}_$(dpkg --print-architecture).deb
cp "$work/$deb" "$out/"
echo "Built $out/$deb"
