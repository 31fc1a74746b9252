#!/usr/bin/env bash
# The real Font dialog under X: one Esc, the close box or Cancel each close the whole dialog and
# leave the pattern as it was.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pattern display: 960 x 144 at 39, 53 in the client area.
display() { echo "960x144+39+$((MENU + 53))"; }
# Button5 "Font": at 75, 104 in the control panel, 75 x 25.
click_font() { click_control $((75 + 37)) $((104 + 12)); }

open_font_dialog() {
  click_font
  DIALOG=$(wait_window_named '^Font$')
  [ -n "$DIALOG" ] || fail "the Font dialog did not appear"
  wait_until "$X11_WAIT" is_active "$DIALOG" || fail "the Font dialog did not get the focus"
  settled_shot "$DIALOG" "$work/dialog.rgb" || fail "the Font dialog does not settle"
}

# close_by HOW: closes the dialog one way and waits until it has gone, all of it at once.
close_by() {
  case "$1" in
  Esc) press "$DIALOG" Escape ;;
  "the close box") close_with_alt_f4 "$DIALOG" ;;
  Cancel)
    local WIDTH HEIGHT X Y
    window_geometry "$DIALOG"
    # Cancel is the last button at the bottom right of the dialog.
    click "$DIALOG" $((WIDTH - 50)) $((HEIGHT - 22))
    ;;
  esac
  wait_until "$X11_WAIT" is_gone "$DIALOG" || {
    import -window root "$SHOTS/font-dialog-after-$1.png"
    fail "$1 left part of the Font dialog up"
  }
}

start_stencil
settled_shot "$WID" "$work/pattern.png" "$(display)" || fail "the display does not settle"
open_font_dialog
import -window root "$SHOTS/font-dialog.png"
for how in Esc "the close box" Cancel; do
  [ "$how" = Esc ] || open_font_dialog
  close_by "$how"
  wait_until "$X11_WAIT" is_active "$WID" || fail "the main window did not come back after $how"
  settled_shot "$WID" "$work/after.png" "$(display)" || fail "the display does not settle after $how"
  pictures_equal "$work/pattern.png" "$work/after.png" || fail "$how changed the pattern"
  echo "ok: $how closes the whole Font dialog and changes nothing"
done

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
