#!/usr/bin/env bash
# Two real copies of the viewer on one X display: a second copy of the same program file brings the
# first one's window forward (restoring it when minimised) and ends by itself, leaving the first
# copy's state as it was; a copy under another file name runs beside the first.
# Usage: one_copy.sh PATH-TO-TYPESHOW (inside with-xvfb.sh).
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

program="$1"
begin_case
work=$CASE_DIR
cp "$program" "$work/fontshow"

window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Font Viewer$' 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_of "$1")" ]; }
top_window() {
  local last
  last=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*[ ,]\(0x[0-9a-f]*\)$/\1/p')
  [ -n "$last" ] && printf '%d' "$last"
}
is_front() { is_active "$1" && [ "$(top_window)" = "$1" ]; }
is_minimised() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
is_restored() { ! is_minimised "$1" && is_front "$1"; }
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# The window's parts: the typeface list, the sample, the sample text box and the size slider.
LIST=193x217+8+56
SAMPLE=641x217+208+56

# A picture of the whole window once it has stayed the same for longer than a caret's blink.
settled_picture() { settled_shot "$1" "$2" "" 1.2; }

# A second copy of the given program file: it must end by itself, successfully.
second_copy_ends() {
  "$1" &
  local pid=$!
  wait_until "$X11_WAIT" has_ended "$pid" || {
    kill "$pid"
    fail "the second copy of $(basename "$1") did not end by itself"
  }
  wait "$pid" || fail "the second copy ended with status $?"
}

# step WINDOW CROP KEYS...: presses the keys and waits until the crop of the window shows a change.
step() {
  local window=$1 crop=$2
  shift 2
  settled_shot "$window" "$work/step.rgb" "$crop" || fail "the window does not settle before $*"
  press "$window" "$@"
  wait_changed "$window" "$work/step.rgb" "$crop" || fail "the keys $* changed nothing"
}

"$program" &
first=$!
end_with_case "$first"
wait_until "$X11_WAIT" has_window "$first" || fail "the first copy shows no window"
first_window=$(window_of "$first")
wait_until "$X11_WAIT" is_front "$first_window" || fail "the first copy's window is not active"

# Give the first copy a state of its own: another entry, a larger size, another sample text; the
# focus ends in the list again. Each key is taken only once the one before has shown its effect.
step "$first_window" "$LIST" Down
step "$first_window" "$SAMPLE" shift+Tab Right # the size slider
step "$first_window" "$SAMPLE" Right
step "$first_window" "$SAMPLE" Right
step "$first_window" "$SAMPLE" shift+Tab x # the sample text box
step "$first_window" "$SAMPLE" y
step "$first_window" "$SAMPLE" z
step "$first_window" "$LIST" Tab Tab # back in the list: its focus frame shows
settled_picture "$first_window" "$work/before.rgb" || fail "the first copy's window does not settle"

# A copy under another name runs beside the first, and covers it.
"$work/fontshow" &
other=$!
end_with_case "$other"
wait_until "$X11_WAIT" has_window "$other" || fail "the copy under another name shows no window"
other_window=$(window_of "$other")
wait_until "$X11_WAIT" is_front "$other_window" || fail "the copy under another name did not come to the front ($other_window; active $(xdotool getactivewindow); top $(top_window))"

second_copy_ends "$program"
wait_until "$X11_WAIT" is_front "$first_window" || fail "the first copy's window was not brought to the front"
settled_picture "$first_window" "$work/raised.rgb" || fail "the raised window does not settle"
cmp -s "$work/before.rgb" "$work/raised.rgb" || fail "the first copy's state changed when it was raised"

xdotool windowminimize "$first_window"
wait_until "$X11_WAIT" is_minimised "$first_window" || fail "the first copy's window did not minimise"
second_copy_ends "$program"
wait_until "$X11_WAIT" is_restored "$first_window" || fail "the first copy's window was not restored"
settled_picture "$first_window" "$work/restored.rgb" || fail "the restored window does not settle"
cmp -s "$work/before.rgb" "$work/restored.rgb" || fail "the first copy's state changed when it was restored"

kill -0 "$first" 2>/dev/null || fail "the first copy ended"
kill -0 "$other" 2>/dev/null || fail "the copy under another name ended"
echo "PASS"
