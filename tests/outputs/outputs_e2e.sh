#!/usr/bin/env bash
# The real designer under X: Print shows the engine's window; without the engine library the
# designer says so first and then works, Export BMP included.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

no_visible_window() { [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
caption_is() { [ "$(xdotool getwindowname "$WID")" = "$1" ]; }

# The buttons of the control panel, at their centres.
click_print() { click_control $((238 + 37)) $((72 + 12)); }
click_export_bmp() { click_control $((157 + 37)) $((104 + 12)); }

case_print() {
  start_stencil
  eval "$(xdotool getwindowgeometry --shell "$WID" | sed 's/^/MAIN_/')"
  click_print
  local engine
  engine=$(wait_window_named '^Marlwick$')
  [ -n "$engine" ] || fail "Print showed no window \"Marlwick\""
  settled_shot "$engine" "$WORK/engine.rgb" || fail "the engine window does not settle"
  import -window root "$SHOTS/print-engine-window.png"
  eval "$(xdotool getwindowgeometry --shell "$engine" | sed 's/^/ENGINE_/')"
  [ "$ENGINE_WIDTH" -eq 980 ] && [ "$ENGINE_HEIGHT" -eq 590 ] ||
    fail "engine window is ${ENGINE_WIDTH}x$ENGINE_HEIGHT, not 980x590"
  [ "$ENGINE_X" -gt "$MAIN_X" ] && [ "$ENGINE_Y" -gt "$MAIN_Y" ] ||
    fail "engine window at $ENGINE_X,$ENGINE_Y is not right of and below the main window ($MAIN_X,$MAIN_Y)"
  [ -n "$(find "$XDG_CACHE_HOME" -name xyz.bmp -size +1k)" ] ||
    fail "no temporary bitmap in the cache folder $XDG_CACHE_HOME"

  # The user closes the engine's window; the next Print opens a new one.
  closed_with_alt_f4 "$engine" || fail "the engine window did not close"
  kill -0 "$STENCIL_PID" 2>/dev/null || fail "the designer ended with the engine window"
  activate_window "$WID" || fail "the main window did not come back to the front"
  click_print
  engine=$(wait_window_named '^Marlwick$')
  [ -n "$engine" ] || fail "a second Print showed no window"

  # Closing the designer with the engine's window open ends cleanly.
  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "closing with the engine window open: exit code $STENCIL_RC"
  echo "ok: Print"
}

case_without_engine() {
  local alone="$WORK/alone"
  mkdir -p "$alone" "$WORK/out"
  cp "$BIN_DIR/stencil" "$alone/"
  [ -e "$alone/libvpec3260.so" ] && fail "the engine came along"
  env -u LD_LIBRARY_PATH "$alone/stencil" >/dev/null 2>&1 &
  STENCIL_PID=$!
  local box
  box=$(wait_window_named '^VPE$')
  [ -n "$box" ] || fail "no \"VPE\" box without the engine"
  no_visible_window "$STENCIL_TITLE" || fail "the main window came before the \"VPE\" box"
  settled_shot "$box" "$WORK/box.rgb" || fail "the \"VPE\" box does not settle"
  import -window root "$SHOTS/vpe-box.png"
  press "$box" Return
  await_stencil_window

  # Export BMP: the save dialog comes up, active, with the focus in its file name box.
  click_export_bmp
  await_stencil_dialog
  take_file_name "$DIALOG" "$WORK/out/sign"
  wait_until "$X11_WAIT" test -s "$WORK/out/sign.bmp" || fail "Export BMP wrote no file"
  wait_until "$X11_WAIT" caption_is "$WORK/out/sign" || fail "caption is \"$(xdotool getwindowname "$WID")\""
  [ "$(head -c 2 "$WORK/out/sign.bmp")" = BM ] && [ "$(identify -format '%wx%h' "$WORK/out/sign.bmp")" = 960x144 ] ||
    fail "not a 960 x 144 BMP: $(identify "$WORK/out/sign.bmp" 2>&1)"
  import -window root "$SHOTS/without-engine-exported.png"

  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "without the engine: exit code $STENCIL_RC"
  echo "ok: without the engine"
}

case_print
case_without_engine
rm -f "$SHOTS/.text-box.png"
