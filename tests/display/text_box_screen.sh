#!/usr/bin/env bash
# The real designer under X: typing into the pattern-text box changes the pattern on the screen,
# and a repaint of the window's surface (after a dialog closed) selects the whole text, so the
# next letter replaces it.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The pattern display's picture on the screen: 960 x 144 at 39, 53 in the client area.
display_shot() {
  import -window "$WID" -crop "960x144+39+$((MENU + 53))" +repage "$1" 2>/dev/null
}
# Whether the display's picture differs from the given one.
display_differs_from() {
  display_shot "$SHOTS/.display-now.png" || return 1
  [ "$(compare -metric AE "$1" "$SHOTS/.display-now.png" null: 2>&1)" != 0 ]
}
# Whether the display's blank shows dark (letter) pixels between columns $1 and $2.
letters_between() {
  local mean
  mean=$(convert "$3" -crop "$(($2 - $1))x134+$1+5" +repage -colorspace gray -threshold 50% -format '%[fx:mean]' info:)
  [ "$mean" != 1 ]
}
# Waits until the display has stopped changing, and keeps its picture in $1.
settled_display() {
  display_shot "$1"
  settles() {
    display_shot "$SHOTS/.display-now.png" || return 1
    cmp -s "$1" "$SHOTS/.display-now.png" && return 0
    cp "$SHOTS/.display-now.png" "$1"
    sleep 0.1
    return 1
  }
  wait_until 5 settles "$1"
}

start_stencil
window_size
MENU=$((HEIGHT - 623))
settled_display "$SHOTS/display-start.png" || fail "the display does not settle"
letters_between 5 400 "$SHOTS/display-start.png" || fail "no pattern at start"
letters_between 400 950 "$SHOTS/display-start.png" || fail "the start pattern is not the long designed text"

# The first paint gave the box the focus with all of its text: typing replaces it.
xdotool type --delay 30 "Oak"
wait_until 5 display_differs_from "$SHOTS/display-start.png" || fail "typing did not change the pattern"
settled_display "$SHOTS/display-oak.png" || fail "the display does not settle after typing"
letters_between 5 300 "$SHOTS/display-oak.png" || fail "no letters after typing"
letters_between 320 950 "$SHOTS/display-oak.png" && fail "typing did not replace the designed text"
echo "ok: typing changes the pattern on the screen"

# Caret to the end, no selection: a letter now extends the text.
xdotool key End
xdotool type --delay 30 "en"
wait_until 5 display_differs_from "$SHOTS/display-oak.png" || fail "typing at the end did not change the pattern"
settled_display "$SHOTS/display-oaken.png" || fail "the display does not settle"
letters_between 320 950 "$SHOTS/display-oaken.png" || fail "the text was not extended: $(ls "$SHOTS")"

# A dialog over the window ("Open", then Esc): when it is gone the window repaints its surface.
xdotool mousemove --window "$WID" $((536 + 75 + 37)) $((MENU + 400 + 72 + 12)) click 1
other_window() { xdotool search --all --onlyvisible --pid "$STENCIL_PID" 2>/dev/null | grep -vx "$WID" | head -1; }
has_other_window() { [ -n "$(other_window)" ]; }
wait_until 10 has_other_window || fail "the open dialog did not appear"
dialog=$(other_window)
import -window root "$SHOTS/textbox-dialog.png"
xdotool key --window "$dialog" Escape
wait_until 5 eval '! has_other_window' || fail "the open dialog did not close"
xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || true
sleep 0.3
# The whole text is selected now: one letter replaces it.
xdotool type --delay 30 "W"
wait_until 5 display_differs_from "$SHOTS/display-oaken.png" || fail "the letter after the dialog changed nothing"
settled_display "$SHOTS/display-w.png" || fail "the display does not settle"
import -window root "$SHOTS/textbox-after-dialog.png"
letters_between 5 150 "$SHOTS/display-w.png" || fail "no letter after the dialog"
letters_between 150 950 "$SHOTS/display-w.png" && fail "the letter did not replace the whole text"
echo "ok: after a dialog closed the next letter replaces the whole text"

xdotool key --window "$WID" --clearmodifiers alt+F4
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.display-now.png"
