#!/usr/bin/env bash
# An installed copy as an ordinary user meets it: started from PATH, its programs' folder not the
# user's to write in. The designer finds its engine through the link, its window class is the one its
# menu entry names, Save As offers the documents folder (made on first use) and writes there, the
# exports start there too, and Open makes that folder current again and starts in it.
# Usage (inside with-xvfb.sh): installed_copy.sh BUILD_DIR
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"
here=$(cd "$(dirname "$0")" && pwd)
build=$1

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
  [ -n "${STENCIL_PID:-}" ] && kill "$STENCIL_PID" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Installed by whoever runs the tests, then closed to writing, as a system's programs are.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "the install failed"
chmod -R a-w "$prefix"
folder=$(dirname "$(readlink -f "$prefix/bin/stencil")")

# The user's own folders; with a private configuration folder the documents folder is ~/Documents.
home="$work/home"
mkdir -p "$home/.config" "$home/run" "$work/elsewhere"
chmod 700 "$home/run"
if [ "$(id -u)" = 0 ]; then chown -R 65534:65534 "$home" "$work/elsewhere"; fi
documents="$home/Documents"

cd "$work/elsewhere"
# A run that needs the library path to find the engine (a sanitized build's dlopen does not follow the
# program's run path) finds the installed one.
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" LD_LIBRARY_PATH="${LD_LIBRARY_PATH:+$folder}" \
  "$here/as-ordinary-user.sh" "$prefix/bin/stencil" >"$work/stencil.log" 2>&1 &
STENCIL_PID=$!
cd "$work"
[ -n "$(wait_window_named "$STENCIL_TITLE")" ] || fail "the main window did not appear: $(cat "$work/stencil.log")"
await_stencil_window
[ "$(ps -o uid= -p "$STENCIL_PID" | tr -d ' ')" != 0 ] || fail "the designer runs as root"

grep -q " $folder/libvpec3260.so$" "/proc/$STENCIL_PID/maps" || fail "the engine beside the designer is not loaded"
wm_class=$(xprop -id "$WID" WM_CLASS)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/net.marlwick.Kerfline.desktop")
echo "$wm_class" | grep -q "\"$entry_class\"" || fail "the menu entry names the class $entry_class, the window has $wm_class"
echo "ok: started from PATH, with its engine and its menu entry's window class"

cwd_is() { [ "$(readlink "/proc/$STENCIL_PID/cwd")" = "$1" ]; }
dialog() { xdotool search --all --onlyvisible --pid "$STENCIL_PID" --name "$1" 2>/dev/null | grep -vx "$WID" | head -1; }
has_dialog() { [ -n "$(dialog "$1")" ]; }
# answer TITLE-PATTERN NAME: types NAME into the file dialog (in place of what it offers) and confirms.
answer() {
  wait_until "$X11_WAIT" has_dialog "$1" || fail "no dialog \"$1\""
  local window
  window=$(dialog "$1")
  wait_until "$X11_WAIT" is_active "$window" || fail "the dialog did not get the focus"
  dialog_settled "$window" || fail "the dialog does not settle"
  if [ -n "$2" ]; then
    take_file_name "$window" "$2"
  else
    press "$window" Return
  fi
}
# The buttons of the control panel, each 75 x 25: Save As at 157, 72, Open at 75, 72.
press_button() { click_control $(($1 + 37)) $(($2 + 12)); }

[ ! -e "$documents" ] || fail "the documents folder is there before the first Save As"
press_button 157 72
wait_until "$X11_WAIT" has_dialog '^Tamberlyn Kerfline Save$' || fail "no save dialog"
cwd_is "$documents" || fail "Save As made $(readlink "/proc/$STENCIL_PID/cwd") current"
import -window root "$SHOTS/installed-save-as.png"
answer '^Tamberlyn Kerfline Save$' "" # the offered "untitled"
wait_until "$X11_WAIT" test -s "$documents/untitled.sten" || fail "nothing saved in the documents folder: $(ls -la "$documents" 2>&1)"
[ "$(stat -c %s "$documents/untitled.sten")" = 65 ] || fail "the saved file has $(stat -c %s "$documents/untitled.sten") bytes"
echo "ok: Save As writes the offered name into the documents folder"

# The exports share Save As's dialog and start in its folder: Export BMP at 157, 104, Export PDF at 238, 104.
press_button 157 104
answer '^Tamberlyn Kerfline Save$' ""
wait_until "$X11_WAIT" test -s "$documents/untitled.bmp" || fail "Export BMP wrote nothing into the documents folder: $(cat "$work/stencil.log")"
press_button 238 104
answer '^Tamberlyn Kerfline Save$' ""
wait_until "$X11_WAIT" test -s "$documents/untitled.pdf" || fail "Export PDF wrote nothing into the documents folder: $(cat "$work/stencil.log")"
echo "ok: the exports start in the documents folder"

# Saved elsewhere, that folder becomes current; Open makes the documents folder current again.
press_button 157 72
answer '^Tamberlyn Kerfline Save$' "$work/elsewhere/second"
wait_until "$X11_WAIT" test -s "$work/elsewhere/second.sten" || fail "nothing saved elsewhere"
wait_until "$X11_WAIT" cwd_is "$work/elsewhere" || fail "saving elsewhere did not make that folder current"
# A blank half as wide in the file shows once Open has read it.
printf '80\r\n480\r\n144\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n0\r\nStencil Gothic\r\nTamberlyn\r\n' >"$documents/untitled.sten"
window_shot
[ "$(window_pixel 739 $((MENU + 175)))" = FFFFFF ] || fail "the blank is not where it starts"
press_button 75 72
wait_until "$X11_WAIT" has_dialog '^Open$' || fail "no open dialog"
cwd_is "$documents" || fail "Open made $(readlink "/proc/$STENCIL_PID/cwd") current"
answer '^Open$' "untitled.sten"
blank_narrowed() { window_shot && [ "$(window_pixel 739 $((MENU + 175)))" = 008080 ]; }
wait_until "$X11_WAIT" blank_narrowed || fail "the file in the documents folder was not read"
import -window root "$SHOTS/installed-open.png"
echo "ok: Open starts in the documents folder"
