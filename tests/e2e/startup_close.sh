#!/usr/bin/env bash
# The real designer under X: its window's client area, its fixed frame, and the close paths.
set -u
. "$(dirname "$0")/lib.sh"

case_alt_f4() {
  start_stencil
  import -window root "$SHOTS/stencil-start.png"

  window_size
  [ "$WIDTH" -eq 1008 ] || fail "window width $WIDTH, not 1008"
  local menu=$((HEIGHT - 623))
  [ "$menu" -ge 12 ] && [ "$menu" -le 40 ] || fail "no room for a menu bar above a 623 high client area (height $HEIGHT)"
  # The client area's grey starts right below the menu bar and reaches the window's bottom-right corner.
  window_shot
  [ "$(window_pixel 1 "$menu")" = 808080 ] || fail "client area does not start at row $menu"
  [ "$(window_pixel 1 $((menu - 1)))" != 808080 ] || fail "client area starts above row $menu"
  [ "$(window_pixel 1006 $((HEIGHT - 1)))" = 808080 ] || fail "client area does not reach the bottom-right corner"
  # The pattern panel is teal, the two control panels silver.
  [ "$(window_pixel 500 $((menu + 300)))" = 008080 ] || fail "pattern panel is not teal"
  [ "$(window_pixel 30 $((menu + 500)))" = C0C0C0 ] || fail "slider panel is not silver"
  [ "$(window_pixel 560 $((menu + 500)))" = C0C0C0 ] || fail "control panel is not silver"

  # Fixed size, no maximising.
  local hints
  hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
  echo "$hints" | grep -q "minimum size: 1008 by $HEIGHT" || fail "no fixed minimum size: $hints"
  echo "$hints" | grep -q "maximum size: 1008 by $HEIGHT" || fail "no fixed maximum size: $hints"
  xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE && fail "the window can be maximised"

  xdotool key --window "$WID" --clearmodifiers alt+F4
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "Alt+F4: exit code $STENCIL_RC"
  echo "ok: Alt+F4"
}

case_exit_button() {
  start_stencil
  window_size
  local menu=$((HEIGHT - 623))
  # Button6 "Exit": control panel at 536, 400; the button at 238, 136 in it, 75 x 25.
  xdotool mousemove --window "$WID" $((536 + 238 + 37)) $((menu + 400 + 136 + 12)) click 1
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "button Exit: exit code $STENCIL_RC"
  echo "ok: button Exit"
}

case_file_exit() {
  start_stencil
  window_size
  local menu=$((HEIGHT - 623))
  # Open "File" and take its last entry, "Exit". Under load the drop-down may open late: wait
  # until it is shown before the keys go to it.
  xdotool mousemove --window "$WID" 15 $((menu / 2)) click 1
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --classname stencil 2>/dev/null | grep -qv "^$WID$" && break
    sleep 0.1
  done
  xdotool key Up Return
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "File > Exit: exit code $STENCIL_RC"
  echo "ok: File > Exit"
}

case_alt_f4
case_exit_button
case_file_exit
rm -f "$SHOTS/.window.png"
