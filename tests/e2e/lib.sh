# Helpers for end-to-end cases: source it from a case script run by with-xvfb.sh.
# Every helper fails the case with a message on stderr.

BIN_DIR="${KERFLINE_BIN_DIR:?KERFLINE_BIN_DIR not set}"
SHOTS="${KERFLINE_E2E_SHOTS:-$PWD}"

fail() {
  echo "FAIL: $*" >&2
  [ -n "${STENCIL_PID:-}" ] && kill "$STENCIL_PID" 2>/dev/null
  exit 1
}

# Starts the designer; sets STENCIL_PID and WID (its main window) once the window is mapped.
start_stencil() {
  "$BIN_DIR/stencil" "$@" >/dev/null 2>&1 &
  STENCIL_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Marlwick Kerfline V1\.7$' | head -1)
  [ -n "$WID" ] || fail "the main window did not appear"
  xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
  # Let the first paint finish.
  sleep 0.5
}

# Waits up to 10 s for the designer to end; sets STENCIL_RC to its exit code ("timeout" if it runs on).
wait_stencil_exit() {
  STENCIL_RC=timeout
  for _ in $(seq 1 100); do
    if ! kill -0 "$STENCIL_PID" 2>/dev/null; then
      wait "$STENCIL_PID"
      STENCIL_RC=$?
      return
    fi
    sleep 0.1
  done
  kill "$STENCIL_PID" 2>/dev/null
}

# Window geometry of the main window (the Qt window: menu bar plus client area): sets WIDTH HEIGHT.
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$WID")"
}

# Prints the colour of pixel (x, y) of the last window_shot as RRGGBB.
window_shot() {
  import -window "$WID" "$SHOTS/.window.png" || fail "no screenshot of the window"
}
window_pixel() {
  convert "$SHOTS/.window.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}
