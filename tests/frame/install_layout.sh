#!/usr/bin/env bash
# cmake --install puts the three deliverables in the programs' folder, links to both programs in the
# binaries' folder, and a menu entry and icons for each program; the menu entries start the installed
# programs both for a packager's DESTDIR and for an install into another prefix.
# Usage: install_layout.sh BUILD_DIR INSTALL_PREFIX PROGRAM_FOLDER BIN_FOLDER
set -eu
build=$1 configured_prefix=$2 folder=$3 bindir=$4
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL ($route): $*" >&2; exit 1; }

# The run path entries of an ELF file, one a line.
run_path() { readelf -d "$1" | sed -n 's/.*(R\(UN\)\?PATH).*\[\(.*\)\]/\2/p' | tr ':' '\n'; }

# check ROOT PREFIX STAGING: the tree installed under ROOT for programs that will run from PREFIX, with
# no trace of the staging folder STAGING in it.
check() {
  local root=$1 prefix=$2 staging=$3 program
  [ -x "$root/$folder/stencil" ] || fail "no stencil in $folder"
  [ -x "$root/$folder/typeshow" ] || fail "no typeshow in $folder"
  [ -f "$root/$folder/libvpec3260.so" ] || fail "no engine in $folder"
  # The sound's output is loaded from beside the program at the first sound.
  [ -f "$root/$folder/libkerfline_waveout.so" ] || fail "no sound output module in $folder"
  # The designer finds the engine beside itself; nothing looks into folders that need not exist.
  [ "$(run_path "$root/$folder/stencil")" = '$ORIGIN' ] || fail "stencil's run path: $(run_path "$root/$folder/stencil")"
  [ -z "$(run_path "$root/$folder/typeshow")" ] || fail "typeshow's run path: $(run_path "$root/$folder/typeshow")"
  run_path "$root/$folder/libvpec3260.so" | grep -vqx '\$ORIGIN' && fail "the engine's run path: $(run_path "$root/$folder/libvpec3260.so")"

  for program in stencil typeshow; do
    # A relative link: it holds wherever the tree is moved, a staged tree included.
    [ -L "$root/$bindir/$program" ] || fail "$bindir/$program is not a link"
    case "$(readlink "$root/$bindir/$program")" in /*) fail "$bindir/$program is an absolute link" ;; esac
    [ "$(readlink -f "$root/$bindir/$program")" = "$(readlink -f "$root/$folder/$program")" ] \
      || fail "$bindir/$program leads to $(readlink -f "$root/$bindir/$program")"
  done

  check_entry() {
    local entry="$root/share/applications/$1.desktop" program=$2
    [ -f "$entry" ] || fail "no menu entry $1"
    desktop-file-validate "$entry" || fail "$1 does not validate"
    grep -qx 'Type=Application' "$entry" || fail "$1 is not an application"
    grep -qx "Exec=$prefix/$folder/$program" "$entry" || fail "$1 does not start $prefix/$folder/$program: $(grep Exec "$entry")"
    grep -qx "Icon=$1" "$entry" || fail "$1 names another icon"
    # The window's class is the program file's name: docks match the window to this entry.
    grep -qx "StartupWMClass=$program" "$entry" || fail "$1 does not name the window class $program"
  }
  check_entry net.marlwick.Kerfline stencil
  check_entry net.marlwick.Kerfline.Typeshow typeshow

  icon_has_size() {
    local icon="$root/share/icons/hicolor/${2}x${2}/apps/$1.png"
    [ -f "$icon" ] || fail "no ${2}px icon $1"
    [ "$(identify -format '%wx%h' "$icon")" = "${2}x${2}" ] || fail "the ${2}px icon $1 has another size"
  }
  for size in 128 64 48 32 16; do icon_has_size net.marlwick.Kerfline "$size"; done
  icon_has_size net.marlwick.Kerfline.Typeshow 32

  ! grep -rlF "$staging" "$root" || fail "the staging folder shows in installed files"
}

route="DESTDIR"
DESTDIR="$stage/destdir" cmake --install "$build" >/dev/null
check "$stage/destdir$configured_prefix" "$configured_prefix" "$stage/destdir"
echo "ok: DESTDIR"

route="--prefix"
cmake --install "$build" --prefix "$stage/prefix" >/dev/null
check "$stage/prefix" "$stage/prefix" "$stage/destdir"
echo "ok: --prefix"
