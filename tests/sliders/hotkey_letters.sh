#!/usr/bin/env bash
# The real designer under X: Ctrl+F from anywhere in the window, then the arrow keys size the letters.
set -u
. "$(dirname "$0")/../e2e/lib.sh"

# Crops of the last window_shot: the letter-size label and the pattern display.
crop() { convert "$SHOTS/.window.png" -crop "$1" +repage "$2"; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
ink() { convert "$1" -colorspace Gray -threshold 50% -format "%[fx:1-mean]" info:; }

start_stencil
window_size
menu=$((HEIGHT - 623))
# Panel1 (4, 8) + Panel6 (3, 350) + Panel4 (8, 7) + Label13 (11, 3); the display at Panel1 + (35, 45).
label="71x13+26+$((menu + 368))"
blank="960x144+39+$((menu + 53))"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Focus the text box first, so that the arrows could not reach the slider without the hot key.
# LMDEdit1: control panel (536, 400) + (104, 32), 313 x 25.
xdotool mousemove --window "$WID" $((536 + 104 + 156)) $((menu + 400 + 32 + 12)) click 1
window_shot
crop "$label" "$work/label80.png"
crop "$blank" "$work/blank80.png"

xdotool key --clearmodifiers ctrl+f
xdotool key Right
changed=0
for _ in $(seq 1 30); do
  window_shot
  crop "$label" "$work/label81.png"
  [ "$(differing_pixels "$work/label80.png" "$work/label81.png")" != 0 ] && { changed=1; break; }
  sleep 0.1
done
[ "$changed" = 1 ] || fail "Ctrl+F then Right did not change the letter-size label"

# Back by one: the label shows what it showed at the start.
xdotool key Left
back=0
for _ in $(seq 1 30); do
  window_shot
  crop "$label" "$work/label-back.png"
  [ "$(differing_pixels "$work/label80.png" "$work/label-back.png")" = 0 ] && { back=1; break; }
  sleep 0.1
done
[ "$back" = 1 ] || fail "Left did not bring the label back to its start"

# Forty steps right: larger letters, more ink on the blank.
xdotool key --delay 10 $(printf 'Right %.0s' $(seq 1 40))
grown=0
for _ in $(seq 1 30); do
  window_shot
  crop "$blank" "$work/blank120.png"
  before=$(ink "$work/blank80.png")
  after=$(ink "$work/blank120.png")
  awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b * 1.2) }' && { grown=1; break; }
  sleep 0.1
done
[ "$grown" = 1 ] || fail "the letters did not grow: ink $before -> $after"
echo "ok: Ctrl+F and the arrows size the letters (ink $before -> $after)"

xdotool windowactivate --sync "$WID" key --clearmodifiers alt+F4 2>/dev/null
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png"
