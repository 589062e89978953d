#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Glyvora needs.
# Does nothing slow when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkgconf
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libpcre2-dev liblcms2-dev libfontconfig-dev libfreetype-dev libxcb1-dev
  afdko-bin
  fonts-noto-cjk fonts-ipafont fonts-dejavu-core fonts-hanazono fonts-wqy-zenhei fonts-urw-base35
  python3-fonttools fonttools poppler-utils xvfb xauth xdotool
  clang libclang-rt-14-dev lld
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  # Through env, because sudo drops the caller's environment.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
