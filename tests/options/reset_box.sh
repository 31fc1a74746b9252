#!/usr/bin/env bash
# The real Reset question under X, answered with real key presses: Esc and Alt+F4 leave it open,
# Return answers Yes and resets, Tab then space answers No and changes nothing.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

bar_pixel() { window_shot; window_pixel 960 $((MENU + 185)); }
bar_shown() { [ "$(bar_pixel)" = 000000 ]; }
bar_hidden() { [ "$(bar_pixel)" != 000000 ]; }

# The Base box in the status bar, and the Reset button in the control panel.
click_base() { click "$WID" 882 $((MENU + 377)); }
click_reset() { click_control $((157 + 37)) $((136 + 12)); }

ask_reset() {
  click_reset
  BOX=$(wait_window_named '^Pattern Reset$')
  [ -n "$BOX" ] || { import -window root "$SHOTS/reset-missing.png"; fail "the Reset question did not appear"; }
  # It is modal: the window manager gives it the focus, and the keys go to it.
  wait_until "$X11_WAIT" is_active "$BOX" || fail "the Reset question did not get the focus"
  settled_shot "$BOX" "$SHOTS/.box.rgb" || fail "the Reset question does not settle"
}

# Returns once the question has handled every key sent to it before: Tab shows the focus on No,
# shift+Tab brings it back to Yes (now with the keyboard's focus frame).
box_took_keys() {
  press "$BOX" Tab
  wait_changed "$BOX" "$SHOTS/.box.rgb" || fail "Tab did not move the question's focus"
  settled_shot "$BOX" "$SHOTS/.box.rgb" || fail "the question does not settle after Tab"
  press "$BOX" shift+Tab
  wait_changed "$BOX" "$SHOTS/.box.rgb" || fail "shift+Tab did not bring the question's focus back"
}

# Returns once the designer has handled everything before: a click into the pattern-text box
# shows there (it moves the focus from the button into the box).
designer_took_events() {
  local box
  box=$(text_box_inside)
  shot "$WID" "$SHOTS/.before-click.rgb" "$box"
  click "$WID" $((536 + 104 + 20)) $((MENU + 400 + 32 + 12))
  wait_changed "$WID" "$SHOTS/.before-click.rgb" "$box" || fail "the click into the text box did not show"
}

start_stencil
wait_until "$X11_WAIT" bar_hidden || fail "the base bar shows at start-up"

click_base
wait_until "$X11_WAIT" bar_shown || fail "Base on did not show the base bar"

ask_reset
press "$BOX" Escape
close_with_alt_f4 "$BOX"
wm_round_trip || fail "the window manager did not answer"
box_took_keys
is_visible "$BOX" || fail "Esc or the close box ended the Reset question"
bar_shown || fail "Esc or the close box reset the pattern"
press "$BOX" Return
wait_until "$X11_WAIT" is_gone "$BOX" || fail "Return did not answer the Reset question"
wait_until "$X11_WAIT" bar_hidden || fail "Yes did not reset the base"
echo "ok: Return answers Yes"

click_base
wait_until "$X11_WAIT" bar_shown || fail "Base on did not show the base bar again"
ask_reset
press "$BOX" Tab space
wait_until "$X11_WAIT" is_gone "$BOX" || fail "No did not answer the Reset question"
designer_took_events
bar_shown || fail "No reset the pattern"
echo "ok: Tab and space answer No"

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.box.rgb" "$SHOTS/.before-click.rgb" "$SHOTS/.text-box.png"
