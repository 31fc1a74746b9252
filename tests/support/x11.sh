# Shared steps of the cases that drive real programs in their own X server (run by with-xvfb.sh).
# Source it from a case script. Every step waits for what it needs to see on the screen, never for
# an assumed focus or a fixed time, and every failure ends the case with a message on stderr.
#
# Keys go through the X server's test extension to whichever window has the focus, so every step
# that presses keys first makes sure its window is the active one. Keys are never sent with
# `xdotool key --window`: when that window closes on the press, xdotool dies before the release and
# leaves the keys held down for the rest of the case.

BIN_DIR="${KERFLINE_BIN_DIR:?KERFLINE_BIN_DIR not set}"
SHOTS="${KERFLINE_E2E_SHOTS:-$PWD}"
# Long enough for a loaded machine; a step that passes returns as soon as it sees its change.
X11_WAIT="${KERFLINE_X11_WAIT:-20}"

fail() {
  echo "FAIL: $*" >&2
  [ -n "${STENCIL_PID:-}" ] && kill "$STENCIL_PID" 2>/dev/null
  exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; fails (returns 1) when time is up.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# --- A case's own folder and processes ---

# begin_case: sets CASE_DIR to a folder of the case's own; when the case ends, the processes handed
# to end_with_case and a designer still running are ended, and the folder is removed.
CASE_PIDS=()
begin_case() {
  CASE_DIR=$(mktemp -d)
  trap end_case EXIT
}
end_with_case() { CASE_PIDS+=("$@"); }
end_case() {
  local pid
  for pid in "${CASE_PIDS[@]}" ${STENCIL_PID:-}; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$CASE_DIR"
}

# --- Windows ---

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
is_visible() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_gone() { ! is_visible "$1"; }

# activate_window WINDOW: unless it is the active window already, asks the window manager to
# activate it and waits until it is, asking again after each third of X11_WAIT.
activate_window() {
  local window=$1 tries
  is_active "$window" && return 0
  for tries in 1 2 3; do
    # --sync waits for the activation without end: a request the window manager drops would hang.
    timeout $((X11_WAIT / 3)) xdotool windowactivate --sync "$window" >/dev/null 2>&1
    wait_until $((X11_WAIT / 3)) is_active "$window" && return 0
  done
  return 1
}

# The first visible window whose title matches the pattern, within X11_WAIT seconds.
wait_window_named() {
  # One search at a time: a search that meets a window closing under it ends with an X error, and
  # then the next one is made.
  local found=
  named_shows() { found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$found" ]; }
  wait_until "$X11_WAIT" named_shows "$1"
  echo "$found"
}

# The visible windows of a process other than the given one, as decimal ids.
other_windows_of() { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null | grep -vx "$2"; }

# window_of_type PID WINDOW TYPE: the first visible window of the process, other than WINDOW, whose
# _NET_WM_WINDOW_TYPE names TYPE (_MENU, _TOOLTIP).
window_of_type() {
  local w
  for w in $(other_windows_of "$1" "$2"); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "$3" && { echo "$w"; return 0; }
  done
  return 1
}

# Sets WIDTH HEIGHT X Y of a window (the Qt window: menu bar plus client area for the designer).
window_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
}

# --- Pictures ---

# shot WINDOW FILE [CROP]: a picture of the window, or of the crop (WxH+X+Y) of it. A FILE ending
# in .rgb holds the bare pixels, quick to take and to compare.
shot() {
  local out=$2
  case "$out" in *.rgb) out="rgb:$out" ;; esac
  if [ -n "${3:-}" ]; then
    import -window "$1" -crop "$3" +repage "$out" 2>/dev/null
  else
    import -window "$1" "$out" 2>/dev/null
  fi
}
# colour_count FILE RRGGBB: how many pixels of the picture have exactly that colour.
colour_count() {
  convert "$1" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%[fx:round(mean*w*h)]' info:
}
pictures_equal() {
  case "$1" in
  *.rgb) cmp -s "$1" "$2" ;;
  *) [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" = 0 ] ;;
  esac
}

# settled_shot WINDOW FILE [CROP] [SPAN]: waits until the picture stays the same across SPAN
# seconds (default 0.3) and keeps it in FILE. A span longer than a caret's blink (1.2) tells a
# window that has stopped changing from one that has only paused.
settled_shot() {
  local window=$1 out=$2 crop=${3:-} span=${4:-0.3}
  local first="$out.first.rgb" now="$out.now.rgb"
  local deadline=$(($(date +%s%N) + X11_WAIT * 1000000000))
  shot "$window" "$first" "$crop" || return 1
  local since
  since=$(date +%s%N)
  while :; do
    sleep 0.1
    shot "$window" "$now" "$crop" || return 1
    if pictures_equal "$first" "$now"; then
      if awk -v d=$(($(date +%s%N) - since)) -v s="$span" 'BEGIN { exit !(d >= s * 1e9) }'; then
        rm -f "$first" "$now"
        # The settled picture in the file's own format.
        shot "$window" "$out" "$crop"
        return 0
      fi
    else
      mv "$now" "$first"
      since=$(date +%s%N)
    fi
    [ "$(date +%s%N)" -lt "$deadline" ] || { rm -f "$first" "$now"; return 1; }
  done
}

# wait_changed WINDOW REFERENCE [CROP]: waits until the window's picture differs from REFERENCE
# (a picture taken with shot, in the same format and crop).
wait_changed() {
  local window=$1 reference=$2 crop=${3:-} now="$2.now.${2##*.}"
  differs() { shot "$window" "$now" "$crop" && ! pictures_equal "$reference" "$now"; }
  wait_until "$X11_WAIT" differs
  local status=$?
  rm -f "$now"
  return $status
}

# wait_same WINDOW REFERENCE [CROP]: waits until the window's picture equals REFERENCE again.
wait_same() {
  local window=$1 reference=$2 crop=${3:-} now="$2.now.${2##*.}"
  same() { shot "$window" "$now" "$crop" && pictures_equal "$reference" "$now"; }
  wait_until "$X11_WAIT" same
  local status=$?
  rm -f "$now"
  return $status
}

# window_centre WINDOW: sets CENTRE_X and CENTRE_Y to the centre of the window's client area on
# the screen.
window_centre() {
  local info
  info=$(xwininfo -id "$1") || return 1
  local x y w h
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  CENTRE_X=$((x + w / 2))
  CENTRE_Y=$((y + h / 2))
}

# frame_room WINDOW: sets ROOM_LEFT, ROOM_RIGHT, ROOM_ABOVE and ROOM_BELOW to the screen's room
# around the window with the frame the window manager drew around it.
frame_room() {
  local extents left right top bottom info x y w h screen_w screen_h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || return 1
  info=$(xwininfo -id "$1") || return 1
  x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(echo "$info" | sed -n 's/.*Width: *//p')
  h=$(echo "$info" | sed -n 's/.*Height: *//p')
  read -r screen_w screen_h < <(xdotool getdisplaygeometry)
  ROOM_LEFT=$((x - left))
  ROOM_RIGHT=$((screen_w - (x + w + right)))
  ROOM_ABOVE=$((y - top))
  ROOM_BELOW=$((screen_h - (y + h + bottom)))
}

# centred_on_screen WINDOW: whether the window with its frame stands in the middle of the screen,
# to the odd pixel.
centred_on_screen() {
  frame_room "$1" || return 1
  local across=$((ROOM_LEFT - ROOM_RIGHT)) down=$((ROOM_ABOVE - ROOM_BELOW))
  [ "${across#-}" -le 1 ] && [ "${down#-}" -le 1 ]
}

# move_away WINDOW: moves the window to the screen's top-left corner, off the middle, and waits
# until it is there.
move_away() {
  xdotool windowmove "$1" 0 0
  off_centre() { ! centred_on_screen "$1" && window_centre "$1" && [ "$CENTRE_X" -lt 600 ]; }
  wait_until "$X11_WAIT" off_centre "$1"
}

# dialog_settled DIALOG: waits until a file dialog has listed its folder: its upper half, above the
# file name box and its blinking caret, stays the same.
dialog_settled() {
  local WIDTH HEIGHT X Y
  window_geometry "$1"
  settled_shot "$1" "$SHOTS/.dialog.rgb" "${WIDTH}x$((HEIGHT / 2))+0+0"
  local status=$?
  rm -f "$SHOTS/.dialog.rgb"
  return $status
}

# --- Keys and the pointer ---

# press WINDOW KEYS...: real key presses to the window, once it is the active one.
press() {
  local window=$1
  shift
  activate_window "$window" || fail "window $window could not be activated for the keys $*"
  xdotool key --delay 30 "$@"
}

# type_text WINDOW TEXT: types the text into the active window.
type_text() {
  activate_window "$1" || fail "window $1 could not be activated to type \"$2\""
  xdotool type --delay 30 "$2"
}

# pointer_to WINDOW X Y: moves the pointer to (X, Y) in the window and waits until it is there.
# (xdotool's own --sync waits for a change, so it hangs when the pointer is there already.)
pointer_to() {
  local info left top
  info=$(xwininfo -id "$1") || return 1
  left=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
  top=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
  local want_x=$((left + $2)) want_y=$((top + $3))
  arrived() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" = "$want_x" ] && [ "$Y" = "$want_y" ]
  }
  xdotool mousemove "$want_x" "$want_y"
  wait_until "$X11_WAIT" arrived
}

# click WINDOW X Y: a left click at (X, Y) in the window, once the pointer has arrived there.
click() {
  pointer_to "$1" "$2" "$3" || fail "the pointer did not arrive at $2, $3 in window $1"
  xdotool click 1
}

# wm_round_trip: returns once the window manager has handled every request and key that reached it
# before: it asks for one more desktop and waits until the window manager shows it, then puts the
# count back. What the window manager sent to a client before (a close request after Alt+F4, say)
# is then in that client's queue ahead of anything sent after this.
wm_round_trip() {
  local count
  count=$(xdotool get_num_desktops) || return 1
  xdotool set_num_desktops $((count + 1))
  desktops_are() { [ "$(xdotool get_num_desktops 2>/dev/null)" = "$1" ]; }
  wait_until "$X11_WAIT" desktops_are $((count + 1)) || return 1
  xdotool set_num_desktops "$count"
  wait_until "$X11_WAIT" desktops_are "$count"
}

# close_with_alt_f4 WINDOW: the window manager's close key on the window.
close_with_alt_f4() {
  press "$1" alt+F4
}

# closed_with_alt_f4 WINDOW: the close key on a window that must close, until it has gone. Now and
# then the window manager takes no action on the key (seen once in some hundred closes, with the
# window active); a window still up after some seconds gets the key again.
closed_with_alt_f4() {
  local try
  for try in 1 2 3; do
    is_gone "$1" && return 0
    close_with_alt_f4 "$1"
    wait_until $((X11_WAIT / 3)) is_gone "$1" && return 0
  done
  return 1
}

# take_menu_entry WINDOW BAR_X BAR_Y ENTRY_Y: opens the menu under (BAR_X, BAR_Y) of the window's
# menu bar and clicks the entry at ENTRY_Y pixels from the drop-down's top (a negative ENTRY_Y
# counts from its bottom), once the drop-down shows that entry highlighted under the pointer.
take_menu_entry() {
  local window=$1 bar_x=$2 bar_y=$3 entry_y=$4 pid menu
  pid=$(xdotool getwindowpid "$window")
  click "$window" "$bar_x" "$bar_y"
  drop_down() { window_of_type "$pid" "$window" _MENU; }
  has_drop_down() { [ -n "$(drop_down)" ]; }
  wait_until "$X11_WAIT" has_drop_down || fail "the menu did not drop down"
  menu=$(drop_down)
  local HEIGHT WIDTH X Y
  window_geometry "$menu"
  [ "$entry_y" -lt 0 ] && entry_y=$((HEIGHT + entry_y))
  local row="$((WIDTH - 4))x4+2+$((entry_y - 2))" plain="$SHOTS/.menu-row.rgb"
  settled_shot "$menu" "$plain" "$row" || fail "the drop-down does not settle"
  pointer_to "$menu" $((WIDTH / 3)) "$entry_y" || fail "the pointer did not reach the menu entry"
  wait_changed "$menu" "$plain" "$row" || fail "the menu entry at $entry_y is not highlighted under the pointer"
  rm -f "$plain"
  xdotool click 1
  wait_until "$X11_WAIT" is_gone "$menu" || fail "the drop-down stayed open after its entry was clicked"
}

# --- Hints ---

# The visible hint (tool tip) window of a process, if one shows.
hint_of() { window_of_type "$1" "$2" _TOOLTIP; }

# show_hint WINDOW X Y: rests the pointer at (X, Y) in the window until the window's program shows
# a hint; sets HINT to the hint's window.
show_hint() {
  local window=$1 pid
  pid=$(xdotool getwindowpid "$window")
  pointer_to "$window" "$2" "$3" || fail "the pointer did not arrive at $2, $3 for a hint"
  has_hint() { HINT=$(hint_of "$pid" "$window"); }
  wait_until "$X11_WAIT" has_hint || fail "no hint showed at $2, $3"
}

# leave_hint WINDOW X Y: moves the pointer away to (X, Y), where no hint shows, and waits until the
# hint is gone. The platform's request to repaint where it was is then in the program's queue,
# ahead of any key pressed after this.
leave_hint() {
  pointer_to "$1" "$2" "$3" || fail "the pointer did not arrive at $2, $3"
  wait_until "$X11_WAIT" is_gone "$HINT" || fail "the hint did not close"
}

# --- The designer ---

STENCIL_TITLE='^Marlwick Kerfline V1\.7$'
# The selection's colour in the pattern-text box, and the inside of the box (LMDEdit1, at 104, 32
# in the control panel, 313 x 25, less its frame).
SELECTION_COLOUR=308CC6
text_box_inside() { echo "305x17+$((536 + 104 + 4))$(printf '%+d' $((MENU + 400 + 32 + 4)))"; }

# Whether the pattern-text box shows its text selected.
text_box_selected() {
  shot "$WID" "$SHOTS/.text-box.png" "$(text_box_inside)" &&
    [ "$(colour_count "$SHOTS/.text-box.png" "$SELECTION_COLOUR")" -gt 50 ]
}

# start_stencil [PROGRAM]: starts the designer (by default the built one); sets STENCIL_PID, WID
# (its main window) and MENU (the menu bar's height) once the window is active and its first paint
# has ended: it moves the focus to the text box and selects its text, which would cancel a click
# under way.
start_stencil() {
  "${1:-$BIN_DIR/stencil}" >/dev/null 2>&1 &
  STENCIL_PID=$!
  await_stencil_window
}

# await_stencil_window: the same for a designer started otherwise (STENCIL_PID set): waits for its
# main window; sets WID and MENU.
await_stencil_window() {
  WID=$(wait_window_named "$STENCIL_TITLE")
  [ -n "$WID" ] || fail "the main window did not appear"
  activate_window "$WID" || fail "the main window did not become active"
  local HEIGHT WIDTH X Y
  window_geometry "$WID"
  MENU=$((HEIGHT - 623))
  wait_until "$X11_WAIT" text_box_selected || fail "the first paint did not select the text box's text"
  rm -f "$SHOTS/.text-box.png"
}

# wait_stencil_exit: waits for the designer to end; sets STENCIL_RC to its exit code ("timeout" if
# it runs on, and then it is killed).
wait_stencil_exit() {
  STENCIL_RC=timeout
  ended() { ! kill -0 "$STENCIL_PID" 2>/dev/null; }
  if wait_until "$X11_WAIT" ended; then
    wait "$STENCIL_PID"
    STENCIL_RC=$?
  else
    kill "$STENCIL_PID" 2>/dev/null
  fi
}

# await_stencil_dialog: waits for a window of the designer other than its main window (a file
# dialog, a message); sets DIALOG to it once it is active and settled.
await_stencil_dialog() {
  has_dialog() { [ -n "$(other_windows_of "$STENCIL_PID" "$WID")" ]; }
  wait_until "$X11_WAIT" has_dialog || fail "no dialog came up"
  DIALOG=$(other_windows_of "$STENCIL_PID" "$WID" | head -1)
  wait_until "$X11_WAIT" is_active "$DIALOG" || fail "the dialog did not get the focus"
  dialog_settled "$DIALOG" || fail "the dialog does not settle"
}

# take_file_name DIALOG NAME: types NAME over the file dialog's file name and takes it (Return).
take_file_name() {
  press "$1" ctrl+a
  type_text "$1" "$2"
  press "$1" Return
}

# click_control X Y: a click at (X, Y) in the designer's control panel (536, 400 in the client area).
click_control() {
  click "$WID" $((536 + $1)) $((MENU + 400 + $2))
}

# The designer's client-area picture for pixel checks: window_shot, then window_pixel X Y (RRGGBB).
window_shot() {
  shot "$WID" "$SHOTS/.window.png" || fail "no screenshot of the window"
}
window_pixel() {
  convert "$SHOTS/.window.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}
