#!/usr/bin/env bash
# The real designer under X: the program's own hints coming and going over the window are no
# re-showing of its surface, so they neither select the pattern text nor take the focus from a
# slider. A dialog over the window still does (text_box_screen.sh).
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pattern display: 960 x 144 at 39, 53 in the client area.
display() { echo "960x144+39+$((MENU + 53))"; }
# Whether the display's blank shows letter pixels between columns $1 and $2 of picture $3.
letters_between() {
  local mean
  mean=$(convert "$3" -crop "$(($2 - $1))x134+$1+5" +repage -colorspace gray -threshold 50% -format '%[fx:mean]' info:)
  [ "$mean" != 1 ]
}
# The letter-size compartment Panel4 of the status bar, inside its bevel:
# Panel1 (4, 8) + Panel6 (3, 350) + Panel4 (8, 7), 83 x 21.
size_label() { echo "81x19+16+$((MENU + 366))"; }
# The right part of ScrollBar1 (Panel2 at 8, 400; the slider at 121, 26, 329 x 17), whose hint
# "Change font size" reaches over the gap between the slider and control panels; and a place on
# the pattern panel below the display, where no hint shows.
hint_x=430
hint_y() { echo $((MENU + 400 + 26 + 8)); }
away_x=500
away_y() { echo $((MENU + 300)); }

# type_and_see TEXT NAME: types the text and waits until the display shows the change; keeps the
# display's settled picture as $work/NAME.png.
type_and_see() {
  settled_shot "$WID" "$work/before-$2.png" "$(display)" || fail "the display does not settle before \"$1\""
  type_text "$WID" "$1"
  wait_changed "$WID" "$work/before-$2.png" "$(display)" || fail "typing \"$1\" did not change the pattern"
  settled_shot "$WID" "$work/$2.png" "$(display)" || fail "the display does not settle after \"$1\""
}

case_text_survives_hints() {
  start_stencil
  # The first paint selected the whole text: a short one takes its place, with room after it.
  type_and_see Ab ab
  letters_between 150 950 "$work/ab.png" && fail "typing did not replace the designed text"
  local round
  for round in 1 2 3; do
    show_hint "$WID" "$hint_x" "$(hint_y)"
    [ "$round" = 1 ] && import -window root "$SHOTS/hint-over-window.png"
    leave_hint "$WID" "$away_x" "$(away_y)"
    # Two letters, each seen on the display: a selection made after the hint went would let the
    # second replace the whole text.
    type_and_see Y "y$round"
    type_and_see Z "z$round"
    letters_between 200 950 "$work/z$round.png" || fail "hint $round: the letters after it replaced the pattern text"
    text_box_selected && fail "hint $round: the pattern text is selected"
  done
  import -window root "$SHOTS/hints-text-kept.png"
  echo "ok: the pattern text survives three hints"
  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
}

# press_and_see KEY NAME: presses the key and waits until the letter-size label changes.
press_and_see() {
  settled_shot "$WID" "$work/label-before-$2.png" "$(size_label)" || fail "the letter-size label does not settle"
  press "$WID" "$1"
  wait_changed "$WID" "$work/label-before-$2.png" "$(size_label)" || fail "$1 after $2 did not reach the letter-size slider"
}

case_slider_focus_survives_hints() {
  start_stencil
  press "$WID" ctrl+f
  press_and_see Right focused
  local round
  for round in 1 2 3; do
    show_hint "$WID" "$hint_x" "$(hint_y)"
    leave_hint "$WID" "$away_x" "$(away_y)"
    # The first key is handled before a repaint the hint caused; the second after it.
    press_and_see Right "hint$round-first"
    press_and_see Right "hint$round-second"
  done
  echo "ok: a slider focused by its hot key keeps the focus through three hints"
  closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
  wait_stencil_exit
  [ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
}

case_text_survives_hints
case_slider_focus_survives_hints
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
