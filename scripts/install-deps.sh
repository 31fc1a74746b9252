#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
# Idempotent, and quick when everything is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-multimedia-dev
  libqt6svg6 qt6-qpa-plugins
  libjpeg-dev
  libxcb1-dev libxcb-keysyms1-dev libx11-xcb-dev
  libgl-dev
  libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-allerta
  xvfb xdotool openbox x11-utils
  pulseaudio pulseaudio-utils gstreamer1.0-plugins-base
  poppler-utils imagemagick
)
# `install-deps.sh fuzz`: also the compiler and run time of the fuzz build (make fuzz).
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
