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
# What the tests need: a private X server with a window manager, a Wayland compositor and Qt's Wayland
# platform to choose against, a sound server of their own, faces of known names for the font dialog's
# cases (DejaVu Serif's italic and bold italic come in the extra set), and the checkers of pictures,
# PDFs and menu entries.
test_packages=(
  fonts-dejavu-core fonts-dejavu-extra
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

# `install-deps.sh fuzz`: also the compiler and run time of the fuzz build (make fuzz);
# `install-deps.sh fresh`: also what makes the bare Debian system of `make test-fresh`.
case "${1:-}" in
  fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
  fresh) packages+=(debootstrap) ;;
  "") ;;
  *) echo "install-deps.sh: unknown list '$1' (fuzz, fresh or none)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

# Installing takes root: as root directly, otherwise through sudo where there is one. Without sudo
# (a Debian installed with a root password has none) the user is told what to run as root.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    {
      echo "These Debian packages are missing: ${missing[*]}"
      echo "Installing them takes root, and there is no sudo here. Run this as root, then try again:"
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
