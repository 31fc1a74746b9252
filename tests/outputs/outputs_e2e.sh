#!/usr/bin/env bash
# The real designer under X: Print shows the engine's window; without the engine library the
# designer says so first and then works, Export BMP included.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The temporary bitmap goes to a cache folder of this run.
export XDG_CACHE_HOME="$WORK/cache"

# Polls up to $1 tenths of a second for command "$2..." to succeed.
poll() {
  local tries=$1
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

no_visible_window() {
  [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}

# Clicks a button of the control panel (536, 400 in the client area) at its place in the panel.
click_control() {
  window_size
  local menu=$((HEIGHT - 623))
  xdotool mousemove --window "$WID" $((536 + $1 + 37)) $((menu + 400 + $2 + 12)) click 1
}

case_print() {
  start_stencil
  eval "$(xdotool getwindowgeometry --shell "$WID" | sed 's/^/MAIN_/')"
  click_control 238 72 # Print
  local engine
  engine=$(timeout 15 xdotool search --sync --onlyvisible --name '^Marlwick$' | head -1)
  [ -n "$engine" ] || fail "Print showed no window \"Marlwick\""
  sleep 0.5
  import -window root "$SHOTS/print-engine-window.png"
  eval "$(xdotool getwindowgeometry --shell "$engine" | sed 's/^/ENGINE_/')"
  [ "$ENGINE_WIDTH" -eq 980 ] && [ "$ENGINE_HEIGHT" -eq 590 ] ||
    fail "engine window is ${ENGINE_WIDTH}x$ENGINE_HEIGHT, not 980x590"
  [ "$ENGINE_X" -gt "$MAIN_X" ] && [ "$ENGINE_Y" -gt "$MAIN_Y" ] ||
    fail "engine window at $ENGINE_X,$ENGINE_Y is not right of and below the main window ($MAIN_X,$MAIN_Y)"
  [ -n "$(find "$XDG_CACHE_HOME" -name xyz.bmp -size +1k)" ] ||
    fail "no temporary bitmap in the cache folder"

  # The user closes the engine's window; the next Print opens a new one.
  xdotool windowactivate --sync "$engine" key --clearmodifiers alt+F4
  poll 100 no_visible_window '^Marlwick$' || fail "the engine window did not close"
  kill -0 "$STENCIL_PID" 2>/dev/null || fail "the designer ended with the engine window"
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  click_control 238 72
  engine=$(timeout 15 xdotool search --sync --onlyvisible --name '^Marlwick$' | head -1)
  [ -n "$engine" ] || fail "a second Print showed no window"

  # Closing the designer with the engine's window open ends cleanly.
  xdotool windowactivate --sync "$WID" key --clearmodifiers alt+F4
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
  box=$(timeout 20 xdotool search --sync --onlyvisible --name '^VPE$' | head -1)
  [ -n "$box" ] || fail "no \"VPE\" box without the engine"
  no_visible_window '^Marlwick Kerfline V1\.7$' || fail "the main window came before the \"VPE\" box"
  sleep 0.3
  import -window root "$SHOTS/vpe-box.png"
  xdotool windowactivate --sync "$box" key --clearmodifiers Return
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marlwick Kerfline V1\.7$' | head -1)
  [ -n "$WID" ] || fail "no main window after the \"VPE\" box"
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  sleep 0.5

  # Export BMP: the save dialog comes up with the focus in its file name box.
  click_control 157 104
  poll 100 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" != $WID ]" || fail "no save dialog"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 10 "$WORK/out/sign"
  xdotool key Return
  poll 100 test -s "$WORK/out/sign.bmp" || fail "Export BMP wrote no file"
  [ "$(head -c 2 "$WORK/out/sign.bmp")" = BM ] && [ "$(identify -format '%wx%h' "$WORK/out/sign.bmp")" = 960x144 ] ||
    fail "not a 960 x 144 BMP: $(identify "$WORK/out/sign.bmp" 2>&1)"
  poll 50 sh -c "[ \"\$(xdotool getwindowname $WID)\" = '$WORK/out/sign' ]" ||
    fail "caption is \"$(xdotool getwindowname "$WID")\""
  import -window root "$SHOTS/without-engine-exported.png"

  xdotool windowactivate --sync "$WID" key --clearmodifiers alt+F4
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "without the engine: exit code $STENCIL_RC"
  echo "ok: without the engine"
}

case_print
case_without_engine
