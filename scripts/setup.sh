#!/usr/bin/env bash
# Installs every Debian 12 package that building, running, testing, packaging
# and benchmarking Dustwane need. Skips apt entirely when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev-tools qt6-tools-dev libqt6svg6 qt6-svg-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtqml qml6-module-qtqml-models
  qt6-qpa-plugins libqt6dbus6 libqt6opengl6
  libssl-dev openssl
  xvfb xauth x11-utils fonts-dejavu-core
  dbus locales
  desktop-file-utils appstream librsvg2-bin dpkg-dev file lintian man-db
  ncdu gdu findutils coreutils util-linux
  trash-cli ccache
  python3-jsonschema bash-completion
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: every package is already installed"
fi

# Real locales for collation and grouped counts in tests (the C locale
# ignores numeric collation), and German for sizes and counts written the
# German way.
generate=0
for name in en_US de_DE; do
  if ! locale -a 2>/dev/null | grep -qi "^$name\.utf8$"; then
    sed -i "s/^# *$name.UTF-8 UTF-8/$name.UTF-8 UTF-8/" /etc/locale.gen 2>/dev/null || true
    grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null || echo "$name.UTF-8 UTF-8" >> /etc/locale.gen
    generate=1
  fi
done
if ((generate)); then
  locale-gen >/dev/null
fi
