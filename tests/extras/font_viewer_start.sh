#!/usr/bin/env bash
# The real designer starts the real font viewer with its "Font Viewer" button: the viewer's window
# appears, a second press brings the first viewer to the front and the second copy ends, the viewer
# outlives the designer, and without a viewer in the designer's folder nothing at all happens.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

work=$(mktemp -d)
viewers=()
cleanup() {
  for pid in "${viewers[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "${STENCIL_PID:-}" ] && kill "$STENCIL_PID" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The viewer's one-copy lock and socket stay in a folder of this test's own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

viewer_windows() { xdotool search --all --onlyvisible --name '^Font Viewer$' 2>/dev/null; }
has_viewer_window() { [ -n "$(viewer_windows)" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The viewers started from the given folder.
viewer_pids() {
  local pid
  for pid in $(pgrep -x typeshow); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$1/typeshow" ] && echo "$pid"
  done
}
one_viewer() { [ "$(viewer_pids "$1" | wc -l)" -eq 1 ]; }

press_font_viewer() {
  window_size
  local menu=$((HEIGHT - 623))
  # Button7 "Font Viewer": control panel at 536, 400; the button at 75, 136 in it, 75 x 25.
  xdotool mousemove --window "$WID" $((536 + 75 + 37)) $((menu + 400 + 136 + 12)) click 1
}

case_start_raise_outlive() {
  local bin
  bin=$(cd "$BIN_DIR" && pwd -P)
  [ -x "$bin/typeshow" ] || fail "no typeshow beside the designer in $bin"
  [ -z "$(viewer_pids "$bin")" ] || fail "a viewer runs already"

  start_stencil
  press_font_viewer
  wait_until 10 has_viewer_window || fail "no \"Font Viewer\" window appeared"
  local viewer_window viewer
  viewer_window=$(viewer_windows | head -1)
  viewer=$(xdotool getwindowpid "$viewer_window")
  viewers+=("$viewer")
  [ "$(readlink "/proc/$viewer/exe")" = "$bin/typeshow" ] || fail "the window is not the viewer from $bin"
  [ "$(readlink "/proc/$viewer/cwd")" = "$bin" ] || fail "the viewer's working folder is $(readlink "/proc/$viewer/cwd")"
  # Started detached: the designer is not its parent and does not wait for it.
  [ "$(ps -o ppid= -p "$viewer" | tr -d ' ')" != "$STENCIL_PID" ] || fail "the viewer is the designer's child"
  import -window root "$SHOTS/font-viewer-started.png"
  echo "ok: the button starts the viewer"

  # With the designer in front, a second press: the second copy raises the first and ends.
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1
  wait_until 5 is_active "$WID" || fail "the designer did not come to the front"
  press_font_viewer
  wait_until 10 is_active "$viewer_window" || fail "the first viewer was not brought to the front"
  wait_until 10 one_viewer "$bin" || fail "the second copy did not end: $(viewer_pids "$bin" | tr '\n' ' ')"
  [ "$(viewer_pids "$bin")" = "$viewer" ] || fail "the first viewer is gone"
  [ "$(viewer_windows | wc -l)" -eq 1 ] || fail "more than one viewer window"
  kill -0 "$STENCIL_PID" 2>/dev/null || fail "the designer ended"
  import -window root "$SHOTS/font-viewer-raised.png"
  echo "ok: a second press brings the first viewer to the front"

  # The viewer outlives the designer.
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1
  wait_until 5 is_active "$WID" || fail "the designer did not come to the front again"
  xdotool key --window "$WID" --clearmodifiers alt+F4
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "the designer's exit code was $STENCIL_RC"
  STENCIL_PID=
  sleep 0.5
  kill -0 "$viewer" 2>/dev/null || fail "the viewer ended with the designer"
  [ "$(viewer_windows)" = "$viewer_window" ] || fail "the viewer's window went with the designer"
  kill "$viewer"
  echo "ok: the viewer keeps running after the designer closed"
}

case_viewer_missing() {
  local folder="$work/no-viewer"
  mkdir "$folder"
  cp "$BIN_DIR/stencil" "$BIN_DIR/libvpec3260.so" "$folder/"
  local saved_bin=$BIN_DIR
  BIN_DIR=$folder
  start_stencil
  BIN_DIR=$saved_bin
  local before
  before=$(xdotool search --all --onlyvisible --name '.' 2>/dev/null | sort | tr '\n' ' ')
  press_font_viewer
  sleep 1.5
  kill -0 "$STENCIL_PID" 2>/dev/null || fail "the designer ended"
  local after
  after=$(xdotool search --all --onlyvisible --name '.' 2>/dev/null | sort | tr '\n' ' ')
  [ "$before" = "$after" ] || fail "a window appeared: before [$before], after [$after]"
  has_viewer_window && fail "a viewer window appeared"
  [ -z "$(viewer_pids "$folder")" ] || fail "a viewer runs from $folder"
  import -window root "$SHOTS/font-viewer-missing.png"
  # The designer goes on: its own button still closes it.
  window_size
  local menu=$((HEIGHT - 623))
  xdotool mousemove --window "$WID" $((536 + 238 + 37)) $((menu + 400 + 136 + 12)) click 1
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "the designer's exit code was $STENCIL_RC"
  STENCIL_PID=
  echo "ok: without a viewer in the folder nothing happens"
}

case_start_raise_outlive
case_viewer_missing
rm -f "$SHOTS/.window.png"
