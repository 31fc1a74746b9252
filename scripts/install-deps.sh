#!/usr/bin/env bash
# Installs the Debian packages the programs, the build, the tests and the benchmarks need.
# Idempotent, and quick when everything is already there.
set -euo pipefail

# What the programs need at run time: the Qt 6 libraries they use (the X11 platform comes with the
# GUI library; SVG for the icons of an SVG icon theme in the dialogs), the JPEG decoder, the xcb key
# grabs, the sound server's client library, and the window fonts and the stencil face. The emblem's
# sound also needs a PulseAudio sound server (PulseAudio or PipeWire's pipewire-pulse), which a
# desktop brings along.
run_packages=(
  libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 libqt6svg6
  libjpeg62-turbo libxcb1 libxcb-keysyms1 libpulse0
  fonts-liberation2 fonts-allerta
)

# What building needs beyond that.
build_packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools
  libjpeg-dev libpulse-dev
  libxcb1-dev libxcb-keysyms1-dev libx11-xcb-dev
  libgl-dev
)
# `install-deps.sh fuzz`: also the compiler and run time of the fuzz build (make fuzz).
if [ "${1:-}" = fuzz ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

# What the tests need: a private X server with a window manager, a Wayland compositor and Qt's Wayland
# platform to choose against, a sound server of their own, faces of known names for the font dialog's
# cases, and the checkers of pictures, PDFs and menu entries.
test_packages=(
  fonts-dejavu-core
  xvfb xdotool openbox x11-utils
  weston qt6-wayland
  pulseaudio pulseaudio-utils
  poppler-utils imagemagick desktop-file-utils
  stress-ng
)

# What the benchmarks need.
bench_packages=(
  libbenchmark-dev
)

packages=("${run_packages[@]}" "${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}")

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
