#!/usr/bin/env bash
# cmake --install puts the designer in the programs' folder with its desktop entry and icons.
# Usage: install_layout.sh BUILD_DIR INSTALL_PREFIX PROGRAM_FOLDER
set -eu
build=$1 prefix=$2 folder=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" >/dev/null
root="$stage$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$root/$folder/stencil" ] || fail "no stencil in $folder"
readelf -d "$root/$folder/stencil" | grep -q 'R.*PATH.*\$ORIGIN' || fail "stencil does not look beside itself for the engine"
# The sound's output is loaded from beside the program at the first sound.
[ -f "$root/$folder/libkerfline_waveout.so" ] || fail "no sound output module in $folder"

desktop="$root/share/applications/net.marlwick.Kerfline.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Type=Application' "$desktop" || fail "desktop entry is not an application"
grep -qx "Exec=$prefix/$folder/stencil" "$desktop" || fail "desktop entry does not start the installed program"
grep -qx 'Icon=net.marlwick.Kerfline' "$desktop" || fail "desktop entry names another icon"

for size in 128 64 48 32 16; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/net.marlwick.Kerfline.png"
  [ -f "$icon" ] || fail "no ${size}px icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "${size}px icon has the wrong size"
done
echo "ok"
