#!/usr/bin/env bash
# The real Reset question under X, answered with real key presses: Esc and Alt+F4 leave it open,
# Return answers Yes and resets, Tab then space answers No and changes nothing.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

# Polls (up to 5 s) until "$@" succeeds.
wait_for() {
  for _ in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

bar_pixel() { window_shot; window_pixel 960 $((MENU + 185)); }
bar_shown() { [ "$(bar_pixel)" = 000000 ]; }
bar_hidden() { [ "$(bar_pixel)" != 000000 ]; }
box_id() { xdotool search --onlyvisible --name '^Pattern Reset$' 2>/dev/null | head -1; }
box_gone() { [ -z "$(box_id)" ]; }

# The pointer must have arrived before the click, or the click lands where it was.
click() { xdotool mousemove --sync --window "$WID" "$1" $((MENU + $2)) click 1; }
# The Base box in the status bar, and the Reset button in the control panel.
click_base() { click 882 377; }
click_reset() { click 730 548; }

ask_reset() {
  click_reset
  BOX=$(timeout 10 xdotool search --sync --onlyvisible --name '^Pattern Reset$' | head -1)
  [ -n "$BOX" ] || { import -window root "$SHOTS/reset-missing.png"; fail "the Reset question did not appear"; }
  # Real key presses go to the focused window: the question, as it is modal.
  xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
}

start_stencil
window_size
MENU=$((HEIGHT - 623))
wait_for bar_hidden || fail "the base bar shows at start-up"

click_base
wait_for bar_shown || fail "Base on did not show the base bar"

ask_reset
xdotool key Escape
xdotool key alt+F4
sleep 0.5
[ -n "$(box_id)" ] || fail "Esc or the close box ended the Reset question"
bar_shown || fail "Esc or the close box reset the pattern"
xdotool key Return
wait_for box_gone || fail "Return did not answer the Reset question"
wait_for bar_hidden || fail "Yes did not reset the base"
echo "ok: Return answers Yes"

click_base
wait_for bar_shown || fail "Base on did not show the base bar again"
ask_reset
xdotool key Tab space
wait_for box_gone || fail "No did not answer the Reset question"
sleep 0.3
bar_shown || fail "No reset the pattern"
echo "ok: Tab and space answer No"

xdotool key --window "$WID" --clearmodifiers alt+F4
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png"
