#!/usr/bin/env bash
# Installs what the client needs to build, run and test on Debian 12. Safe to run again:
# it installs only what is missing.
set -euo pipefail

# lld links (the build uses it when present); clang compiles the build (scripts/build.sh chooses it).
packages=(
  build-essential cmake ninja-build ccache pkg-config lld clang
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-tools-dev-tools
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  qtkeychain-qt6-dev libqt6svg6 libgl-dev qt6-multimedia-dev libqt6sql6-sqlite
  libxkbcommon-dev libxkbcommon-x11-0 libxcb-cursor0 libxcb1-dev
  fonts-dejavu-core
  xvfb xauth dbus dbus-x11 gnome-keyring libsecret-tools
  imagemagick
  zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
