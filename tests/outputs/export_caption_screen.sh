#!/usr/bin/env bash
# The real Export BMP under X: its overwrite question stands in the middle of the screen and its
# close box answers No, as Esc does; the caption then names the file exactly as typed, "[*]"
# included.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

caption_is() { [ "$(xdotool getwindowname "$WID")" = "$1" ]; }
# Button2 "Export BMP": at 157, 104 in the control panel, 75 x 25.
click_export_bmp() { click_control $((157 + 37)) $((104 + 12)); }

# export_as NAME: Export BMP, with NAME typed into the save dialog.
export_as() {
  click_export_bmp
  await_stencil_dialog
  take_file_name "$DIALOG" "$1"
  wait_until "$X11_WAIT" is_gone "$DIALOG" || fail "the save dialog stayed up"
}

start_stencil
move_away "$WID" || fail "the main window did not move off the middle of the screen"
designed=$(xdotool getwindowname "$WID")

printf 'old picture' >"$work/sign.bmp"
export_as "$work/sign"
question=$(wait_window_named '^Marlwick Kerfline$')
[ -n "$question" ] || fail "no overwrite question"
wait_until "$X11_WAIT" is_active "$question" || fail "the question did not get the focus"
centred_on_screen "$question" ||
  fail "the question is not centred on the screen: room left $ROOM_LEFT, right $ROOM_RIGHT, above $ROOM_ABOVE, below $ROOM_BELOW"
closed_with_alt_f4 "$question" || fail "the close box did not end the question"
notice=$(wait_window_named '^Marlwick Kerfline$')
[ -n "$notice" ] || fail "the close box gave no \"File not saved!\" notice"
wait_until "$X11_WAIT" is_active "$notice" || fail "the notice did not get the focus"
import -window root "$SHOTS/export-close-box-notice.png"
press "$notice" Return
wait_until "$X11_WAIT" is_gone "$notice" || fail "Return did not close the notice"
[ "$(cat "$work/sign.bmp")" = "old picture" ] || fail "the close box overwrote the file"
caption_is "$designed" || fail "the close box changed the caption to \"$(xdotool getwindowname "$WID")\""
echo "ok: the question's close box answers No"

export_as "$work/a[*]b"
wait_until "$X11_WAIT" test -s "$work/a[*]b.bmp" || fail "Export BMP wrote no file a[*]b.bmp"
wait_until "$X11_WAIT" caption_is "$work/a[*]b" || fail "the caption is \"$(xdotool getwindowname "$WID")\""
echo "ok: the caption keeps \"[*]\""

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
