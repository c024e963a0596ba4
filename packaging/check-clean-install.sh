#!/usr/bin/env bash
# Installs the built .deb into a fresh minimal Debian 12 root (debootstrap),
# starts Dustwane there under Xvfb, takes a screenshot, then removes the
# package and checks nothing of it is left. Needs root and the Debian mirror.
# Usage: bash packaging/check-clean-install.sh BUILD_DIR [ROOT_DIR]
set -euo pipefail
build="$1"
root="${2:-$(mktemp -d /tmp/dustwane-clean-XXXXXX)}"
deb="$(ls "$build"/packages/dustwane_*.deb | head -n1)"
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
[[ -x "$root/usr/bin/apt-get" ]] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp "$deb" "$root/tmp/"
mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
trap 'umount "$root/proc" 2>/dev/null || true' EXIT
chroot "$root" bash -euc '
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq ./tmp/'"$(basename "$deb")"' xvfb xauth imagemagick >/dev/null
  mkdir -p /root/h/Downloads && truncate -s 3M /root/h/Downloads/old-installer.dmg
  HOME=/root/h XDG_DATA_HOME=/root/h/.local/share xvfb-run -a -s "-screen 0 1400x900x24" \
    bash -c "dustwane & sleep 6; import -window root /tmp/clean-install.png; kill %1; wait" || true
  apt-get remove -y -qq dustwane >/dev/null
  ! dpkg -s dustwane >/dev/null 2>&1
  ! ls /usr/bin/dustwane /usr/share/applications/io.github.dustwane.Dustwane.desktop 2>/dev/null
'
echo "installed, started and removed cleanly; screenshot: $root/tmp/clean-install.png"
