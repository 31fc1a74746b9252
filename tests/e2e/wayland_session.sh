#!/usr/bin/env bash
# On a Wayland desktop both programs run on the X display (XWayland's part is played here by the
# test's Xvfb), beside a real Wayland compositor they could have chosen; a platform the user asked
# Qt for in QT_QPA_PLATFORM is kept.
set -u
. "$KERFLINE_TEST_SUPPORT/x11.sh"

begin_case
work=$CASE_DIR

# A compositor without a screen of its own: Qt's Wayland platform connects to it like to any other.
weston --backend=headless-backend.so --socket=kerfline-wayland --idle-time=0 >"$work/weston.log" 2>&1 &
end_with_case $!
wait_until "$X11_WAIT" test -S "$XDG_RUNTIME_DIR/kerfline-wayland" || fail "the compositor did not start: $(cat "$work/weston.log")"

export XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=kerfline-wayland
unset QT_QPA_PLATFORM
# The Wayland client library logs every request a client makes: its window's title shows there.
export WAYLAND_DEBUG=client

x_window_of() { xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1; }
has_x_window() { [ -n "$(x_window_of "$1" "$2")" ]; }
wayland_titled() { grep -q "set_title(\"$2\")" "$1"; }

# start NAME: starts the program in the background with its errors in $work/NAME.log; sets PID.
start() {
  "$BIN_DIR/$1" >/dev/null 2>"$work/$1.log" &
  PID=$!
  end_with_case "$PID"
}

# stop: ends the program last started and waits for it.
stop() {
  kill "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
}

case_x11_on_wayland() {
  local program=$1 title=$2
  start "$program"
  wait_until "$X11_WAIT" has_x_window "$PID" "$title" \
    || fail "$program: no window \"$title\" on the X display: $(head -c 2000 "$work/$program.log")"
  # One platform per process: no Wayland connection at all.
  ! grep -q 'wl_display' "$work/$program.log" || fail "$program: also talked to the compositor"
  stop
  echo "ok: $program runs on X11 in a Wayland session"
}

case_user_platform_kept() {
  local program=$1 title=$2
  # No X display: had the program asked for X11 anyway, Qt would end it.
  DISPLAY= QT_QPA_PLATFORM=wayland start "$program"
  wait_until "$X11_WAIT" wayland_titled "$work/$program.log" "$title" \
    || fail "$program: no Wayland window \"$title\": $(head -c 2000 "$work/$program.log")"
  kill -0 "$PID" 2>/dev/null || fail "$program ended"
  stop
  echo "ok: $program keeps QT_QPA_PLATFORM=wayland"
}

case_x11_on_wayland stencil '^Marlwick Kerfline V1\.7$'
case_x11_on_wayland typeshow '^Font Viewer$'
case_user_platform_kept stencil 'Marlwick Kerfline V1.7'
case_user_platform_kept typeshow 'Font Viewer'
