#!/usr/bin/env bash
# The real designer starts the real font viewer with its "Font Viewer" button: the viewer's window
# appears, a second press brings the first viewer to the front and the second copy ends, the viewer
# outlives the designer, and without a viewer in the designer's folder nothing at all happens.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

begin_case
work=$CASE_DIR

viewer_windows() { xdotool search --all --onlyvisible --name '^Font Viewer$' 2>/dev/null; }
has_viewer_window() { [ -n "$(viewer_windows)" ]; }
# The viewers started from the given folder.
viewer_pids() {
  local pid
  for pid in $(pgrep -x typeshow); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$1/typeshow" ] && echo "$pid"
  done
}
one_viewer() { [ "$(viewer_pids "$1" | wc -l)" -eq 1 ]; }
no_viewer() { [ -z "$(viewer_pids "$1")" ]; }

# Button7 "Font Viewer": at 75, 136 in the control panel, 75 x 25.
press_font_viewer() { click_control $((75 + 37)) $((136 + 12)); }

case_start_raise_outlive() {
  local bin
  bin=$(cd "$BIN_DIR" && pwd -P)
  [ -x "$bin/typeshow" ] || fail "no typeshow beside the designer in $bin"
  no_viewer "$bin" || fail "a viewer runs already"

  start_stencil
  press_font_viewer
  wait_until "$X11_WAIT" has_viewer_window || fail "no \"Font Viewer\" window appeared"
  local viewer_window viewer
  viewer_window=$(viewer_windows | head -1)
  viewer=$(xdotool getwindowpid "$viewer_window")
  end_with_case "$viewer"
  [ "$(readlink "/proc/$viewer/exe")" = "$bin/typeshow" ] || fail "the window is not the viewer from $bin"
  [ "$(readlink "/proc/$viewer/cwd")" = "$bin" ] || fail "the viewer's working folder is $(readlink "/proc/$viewer/cwd")"
  # Started detached: the designer is not its parent and does not wait for it.
  [ "$(ps -o ppid= -p "$viewer" | tr -d ' ')" != "$STENCIL_PID" ] || fail "the viewer is the designer's child"
  import -window root "$SHOTS/font-viewer-started.png"
  echo "ok: the button starts the viewer"

  # With the designer in front, a second press: the second copy raises the first and ends.
  activate_window "$WID" || fail "the designer did not come to the front"
  press_font_viewer
  wait_until "$X11_WAIT" is_active "$viewer_window" || fail "the first viewer was not brought to the front"
  wait_until "$X11_WAIT" one_viewer "$bin" || fail "the second copy did not end: $(viewer_pids "$bin" | tr '\n' ' ')"
  [ "$(viewer_pids "$bin")" = "$viewer" ] || fail "the first viewer is gone"
  [ "$(viewer_windows | wc -l)" -eq 1 ] || fail "more than one viewer window"
  kill -0 "$STENCIL_PID" 2>/dev/null || fail "the designer ended"
  import -window root "$SHOTS/font-viewer-raised.png"
  echo "ok: a second press brings the first viewer to the front"

  # The viewer outlives the designer: once the designer has ended, the viewer and its window are
  # still there.
  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "the designer's exit code was $STENCIL_RC"
  STENCIL_PID=
  kill -0 "$viewer" 2>/dev/null || fail "the viewer ended with the designer"
  is_visible "$viewer_window" || fail "the viewer's window went with the designer"
  [ "$(viewer_windows)" = "$viewer_window" ] || fail "the viewer's window changed with the designer"
  kill "$viewer"
  echo "ok: the viewer keeps running after the designer closed"
}

case_viewer_missing() {
  local folder="$work/no-viewer"
  mkdir "$folder"
  cp "$BIN_DIR/stencil" "$BIN_DIR/libvpec3260.so" "$folder/"
  start_stencil "$folder/stencil"
  local before
  before=$(xdotool search --all --onlyvisible --name '.' 2>/dev/null | sort | tr '\n' ' ')
  press_font_viewer
  # The starter's attempt ends inside the click's handler; the Exit button's click queued behind it
  # runs only after it, so the designer ending by Exit proves the attempt is over.
  click_control $((238 + 37)) $((136 + 12))
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "the designer's exit code was $STENCIL_RC"
  STENCIL_PID=
  local after
  after=$(xdotool search --all --onlyvisible --name '.' 2>/dev/null | grep -v "^$WID$" | sort | tr '\n' ' ')
  before=$(echo "$before" | tr ' ' '\n' | grep -v "^$WID$" | grep . | sort | tr '\n' ' ')
  [ "$before" = "$after" ] || fail "a window appeared: before [$before], after [$after]"
  has_viewer_window && fail "a viewer window appeared"
  no_viewer "$folder" || fail "a viewer runs from $folder"
  import -window root "$SHOTS/font-viewer-missing.png"
  echo "ok: without a viewer in the folder nothing happens"
}

case_start_raise_outlive
case_viewer_missing
rm -f "$SHOTS/.window.png"
