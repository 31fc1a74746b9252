#!/usr/bin/env bash
# The real designer under X: typing into the pattern-text box changes the pattern on the screen,
# and a repaint of the window's surface (after a dialog closed) selects the whole text, so the
# next letter replaces it.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

# The pattern display's picture on the screen: 960 x 144 at 39, 53 in the client area.
display() { echo "960x144+39+$((MENU + 53))"; }
settled_display() { settled_shot "$WID" "$1" "$(display)"; }
# Whether the display's blank shows dark (letter) pixels between columns $1 and $2 of picture $3.
letters_between() {
  local mean
  mean=$(convert "$3" -crop "$(($2 - $1))x134+$1+5" +repage -colorspace gray -threshold 50% -format '%[fx:mean]' info:)
  [ "$mean" != 1 ]
}

start_stencil
settled_display "$SHOTS/display-start.png" || fail "the display does not settle"
letters_between 5 400 "$SHOTS/display-start.png" || fail "no pattern at start"
letters_between 400 950 "$SHOTS/display-start.png" || fail "the start pattern is not the long designed text"

# The first paint gave the box the focus with all of its text: typing replaces it.
type_text "$WID" "Oak"
wait_changed "$WID" "$SHOTS/display-start.png" "$(display)" || fail "typing did not change the pattern"
settled_display "$SHOTS/display-oak.png" || fail "the display does not settle after typing"
letters_between 5 300 "$SHOTS/display-oak.png" || fail "no letters after typing"
letters_between 320 950 "$SHOTS/display-oak.png" && fail "typing did not replace the designed text"
echo "ok: typing changes the pattern on the screen"

# Caret to the end, no selection: a letter now extends the text.
press "$WID" End
type_text "$WID" "en"
wait_changed "$WID" "$SHOTS/display-oak.png" "$(display)" || fail "typing at the end did not change the pattern"
settled_display "$SHOTS/display-oaken.png" || fail "the display does not settle"
letters_between 320 950 "$SHOTS/display-oaken.png" || fail "the text was not extended"
text_box_selected && fail "the box's text is selected while the user types"

# A dialog over the window ("Open", then Esc): when it is gone the window repaints its surface.
click_control $((75 + 37)) $((72 + 12))
await_stencil_dialog
import -window root "$SHOTS/textbox-dialog.png"
press "$DIALOG" Escape
wait_until "$X11_WAIT" is_gone "$DIALOG" || fail "the open dialog did not close"
# The window gets the focus back by itself, with the whole text selected: one letter replaces it.
wait_until "$X11_WAIT" is_active "$WID" || fail "the main window did not come back to the front"
wait_until "$X11_WAIT" text_box_selected || fail "the text is not selected after the dialog closed"
type_text "$WID" "W"
wait_changed "$WID" "$SHOTS/display-oaken.png" "$(display)" || fail "the letter after the dialog changed nothing"
settled_display "$SHOTS/display-w.png" || fail "the display does not settle"
import -window root "$SHOTS/textbox-after-dialog.png"
letters_between 5 150 "$SHOTS/display-w.png" || fail "no letter after the dialog"
letters_between 150 950 "$SHOTS/display-w.png" && fail "the letter did not replace the whole text"
echo "ok: after a dialog closed the next letter replaces the whole text"

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
