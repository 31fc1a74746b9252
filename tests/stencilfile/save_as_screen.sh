#!/usr/bin/env bash
# The real Save As under X onto an existing file: its question and its notice are centred on the
# screen, wherever the main window stands, and No keeps the file.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Button9 "Save As": at 157, 72 in the control panel, 75 x 25.
click_save_as() { click_control $((157 + 37)) $((72 + 12)); }

start_stencil
move_away "$WID" || fail "the main window did not move off the middle of the screen"
printf 'old settings' >"$work/sign.sten"

click_save_as
dialog=$(wait_window_named '^Tamberlyn Kerfline Save$')
[ -n "$dialog" ] || fail "the save dialog did not appear"
wait_until "$X11_WAIT" is_active "$dialog" || fail "the save dialog did not get the focus"
dialog_settled "$dialog" || fail "the save dialog does not settle"
take_file_name "$dialog" "$work/sign"

question=$(wait_window_named '^Marlwick Kerfline$')
[ -n "$question" ] || fail "no overwrite question"
wait_until "$X11_WAIT" is_active "$question" || fail "the question did not get the focus"
import -window root "$SHOTS/save-as-question.png"
centred_on_screen "$question" ||
  fail "the question is not centred on the screen: room left $ROOM_LEFT, right $ROOM_RIGHT, above $ROOM_ABOVE, below $ROOM_BELOW"
press "$question" Escape
wait_until "$X11_WAIT" is_gone "$question" || fail "Esc did not answer the question"

notice=$(wait_window_named '^Marlwick Kerfline$')
[ -n "$notice" ] || fail "no notice after No"
wait_until "$X11_WAIT" is_active "$notice" || fail "the notice did not get the focus"
import -window root "$SHOTS/save-as-notice.png"
centred_on_screen "$notice" ||
  fail "the notice is not centred on the screen: room left $ROOM_LEFT, right $ROOM_RIGHT, above $ROOM_ABOVE, below $ROOM_BELOW"
press "$notice" Return
wait_until "$X11_WAIT" is_gone "$notice" || fail "Return did not close the notice"
[ "$(cat "$work/sign.sten")" = "old settings" ] || fail "No overwrote the file"
echo "ok: Save As asks and tells in the middle of the screen"

closed_with_alt_f4 "$WID" || fail "Alt+F4 did not close the main window"
wait_stencil_exit
[ "$STENCIL_RC" = 0 ] || fail "exit code $STENCIL_RC"
rm -f "$SHOTS/.window.png" "$SHOTS/.text-box.png"
