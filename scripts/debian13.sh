#!/usr/bin/env bash
# Runs a command of this tree (by default every test) in a Debian 13 root, made once with
# mmdebstrap from the archive this machine's apt uses. The tree is copied in, so the root builds
# in a folder of its own; the mounts it needs are undone however the script ends.
# Usage: scripts/debian13.sh [command...]     e.g. scripts/debian13.sh scripts/package.sh
# The root lives in $TIVORO_DEBIAN13 (default /var/tmp/tivoro-debian13); delete it to start anew.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
if [ "$(id -u)" -ne 0 ]; then
    exec sudo TIVORO_DEBIAN13="${TIVORO_DEBIAN13:-}" "$0" "$@"
fi
chroot_dir=${TIVORO_DEBIAN13:-/var/tmp/tivoro-debian13}
inside=/src/tivoro-timer
(($#)) || set -- scripts/test.sh

archive() { # the Debian archive this machine's apt reads its own release from
    apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
        grep -m1 -E '/debian/$' || echo http://deb.debian.org/debian/
}

if [ ! -e "$chroot_dir/.tivoro-ready" ]; then
    install_missing mmdebstrap
    rm -rf "$chroot_dir"
    mirror=$(archive)
    echo "Making a Debian 13 root in $chroot_dir from $mirror"
    mmdebstrap --mode=root --variant=apt --include=ca-certificates \
        trixie "$chroot_dir" "deb $mirror trixie main" "deb $mirror trixie-updates main"
    touch "$chroot_dir/.tivoro-ready"
    echo "Root made in $SECONDS s"
fi

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}"
    done
    mounted=()
}
trap unmount_all EXIT
trap 'exit 130' INT TERM HUP
mount_in() { # type-or-bind source target
    local target=$chroot_dir$3
    if [ "$1" = bind ]; then
        mount --rbind "$2" "$target"
        mount --make-rslave "$target"
    else
        mount -t "$1" "$2" "$target"
    fi
    mounted+=("$target")
}
mount_in proc proc /proc
mount_in bind /sys /sys
mount_in bind /dev /dev
mount_in tmpfs tmpfs /tmp
cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf" 2>/dev/null || true

# The tree as git has it, uncommitted changes included; the root's build folder is kept so that
# a second run builds only what changed.
mkdir -p "$chroot_dir$inside"
find "$chroot_dir$inside" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        tar -C "$root" --null -T - -cf - | tar -C "$chroot_dir$inside" -xf -
else
    tar -C "$root" --exclude=./build --exclude='./build-*' --exclude=./dist -cf - . |
        tar -C "$chroot_dir$inside" -xf -
fi

chroot "$chroot_dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI="${CI:-}" \
    /bin/bash -c 'cd "$1" && shift && exec "$@"' bash "$inside" "$@"
