#!/usr/bin/env bash
# The real designer under X: Ctrl+F from anywhere in the window, then the arrow keys size the letters.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

ink() { convert "$1" -colorspace Gray -threshold 50% -format "%[fx:1-mean]" info:; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start_stencil
# Panel1 (4, 8) + Panel6 (3, 350) + Panel4 (8, 7) + Label13 (11, 3); the display at Panel1 + (35, 45).
label="71x13+26+$((MENU + 368))"
blank="960x144+39+$((MENU + 53))"
# ScrollBar1: Panel2 (8, 400) + (121, 26), 329 x 17.
slider="329x17+129+$((MENU + 426))"

# Focus the text box first, so that the arrows could not reach the slider without the hot key.
# LMDEdit1: control panel (536, 400) + (104, 32), 313 x 25.
click_control $((104 + 156)) $((32 + 12))
settled_shot "$WID" "$work/label80.png" "$label" || fail "the letter-size label does not settle"
settled_shot "$WID" "$work/blank80.png" "$blank" || fail "the display does not settle"
settled_shot "$WID" "$work/slider.png" "$slider" || fail "the letter-size slider does not settle"

# The hot key focuses the slider, and the slider shows it has the focus.
press "$WID" ctrl+f
wait_changed "$WID" "$work/slider.png" "$slider" || fail "Ctrl+F: the letter-size slider shows no focus"
press "$WID" Right
wait_changed "$WID" "$work/label80.png" "$label" || fail "Right on the focused slider did not change the letter-size label"

# Back by one: the label shows what it showed at the start.
press "$WID" Left
wait_same "$WID" "$work/label80.png" "$label" || fail "Left did not bring the label back to its start"

# Forty steps right: larger letters, more ink on the blank.
press "$WID" $(printf 'Right %.0s' $(seq 1 40))
before=$(ink "$work/blank80.png")
grown() {
  shot "$WID" "$work/blank120.png" "$blank" || return 1
  after=$(ink "$work/blank120.png")
  awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b * 1.2) }'
}
wait_until "$X11_WAIT" grown || fail "the letters did not grow: ink $before -> $after"
echo "ok: Ctrl+F and the arrows size the letters (ink $before -> $after)"

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
