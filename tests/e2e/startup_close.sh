#!/usr/bin/env bash
# The real designer under X: its window's client area, its fixed frame, and the close paths.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

case_alt_f4() {
  start_stencil
  import -window root "$SHOTS/stencil-start.png"

  window_geometry "$WID"
  [ "$WIDTH" -eq 1008 ] || fail "window width $WIDTH, not 1008"
  [ "$MENU" -ge 12 ] && [ "$MENU" -le 40 ] || fail "no room for a menu bar above a 623 high client area (height $HEIGHT)"
  # The client area's grey starts right below the menu bar and reaches the window's bottom-right corner.
  window_shot
  [ "$(window_pixel 1 "$MENU")" = 808080 ] || fail "client area does not start at row $MENU"
  [ "$(window_pixel 1 $((MENU - 1)))" != 808080 ] || fail "client area starts above row $MENU"
  [ "$(window_pixel 1006 $((HEIGHT - 1)))" = 808080 ] || fail "client area does not reach the bottom-right corner"
  # The pattern panel is teal, the two control panels silver.
  [ "$(window_pixel 500 $((MENU + 300)))" = 008080 ] || fail "pattern panel is not teal"
  [ "$(window_pixel 30 $((MENU + 500)))" = C0C0C0 ] || fail "slider panel is not silver"
  [ "$(window_pixel 560 $((MENU + 500)))" = C0C0C0 ] || fail "control panel is not silver"

  # Fixed size, no maximising.
  local hints
  hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
  echo "$hints" | grep -q "minimum size: 1008 by $HEIGHT" || fail "no fixed minimum size: $hints"
  echo "$hints" | grep -q "maximum size: 1008 by $HEIGHT" || fail "no fixed maximum size: $hints"
  xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the window can be maximised"

  # Centred on the screen with its frame: as much room left as right, above as below.
  centred_on_screen "$WID" ||
    fail "the frame is not centred: room left $ROOM_LEFT, right $ROOM_RIGHT, above $ROOM_ABOVE, below $ROOM_BELOW"

  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "Alt+F4: exit code $STENCIL_RC"
  echo "ok: Alt+F4"
}

case_exit_button() {
  start_stencil
  # Button6 "Exit": at 238, 136 in the control panel, 75 x 25.
  click_control $((238 + 37)) $((136 + 12))
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "button Exit: exit code $STENCIL_RC"
  echo "ok: button Exit"
}

case_file_exit() {
  start_stencil
  # "File" on the menu bar; "Exit" is its last entry.
  take_menu_entry "$WID" 15 $((MENU / 2)) -12
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "File > Exit: exit code $STENCIL_RC"
  echo "ok: File > Exit"
}

case_alt_f4
case_exit_button
case_file_exit
rm -f "$SHOTS/.window.png"
